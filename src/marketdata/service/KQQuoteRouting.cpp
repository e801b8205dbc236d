#include "marketdata/service/KQQuoteRouting.h"

#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/model/records/ItemReport.h"
#include "marketdata/service/EchoedCode.h"
#include "marketdata/service/KQDispatchProtocol.h"
#include "marketdata/service/KQRDSDataManagerProtocol.h"
#include "marketdata/service/PageReplies.h"
#include "marketdata/service/QuoteBook.h"
#include "marketdata/transport/VEZBaseRequest.h"
#include "net/MarketDataFrame.h"

#include <algorithm>

namespace kq {

namespace {

// Picks the wanted pushes out of everything a service hands on, for a service that does not route quotes.
class PickedQuotes : public KQDispatchProtocol {
public:
    PickedQuotes(std::vector<std::string> codes, std::vector<int16_t> kinds, QuoteHandler handler,
                 std::function<float(const std::string&)> prevCloseOf, QuoteBookLookup bookOf)
        : m_codes(std::move(codes)),
          m_kinds(std::move(kinds)),
          m_handler(std::move(handler)),
          m_prevCloseOf(std::move(prevCloseOf)),
          m_bookOf(std::move(bookOf)) {
        // Looked up per push: a watchlist holds hundreds of codes.
        std::sort(m_codes.begin(), m_codes.end());
    }

    void onReceiveResponse(const std::shared_ptr<VEZBaseResponse>& response) override {
        if (!response || std::find(m_kinds.begin(), m_kinds.end(), response->type()) == m_kinds.end()) {
            return;
        }
        auto code = echoedCodeOf(*response);
        if (!wantsCode(code)) {
            return;
        }
        QuoteUpdate update{response->type(), std::move(code), response, nullptr, 0, {}};
        if (isRowPushType(update.kind)) {
            update.snapshot = m_book.apply(*response, m_prevCloseOf ? m_prevCloseOf(update.code) : 0.0f);
            update.since = update.snapshot ? update.snapshot->version : 0;
        } else {
            // An order-book push carries the book the cache merged from it; anything else the snapshot as is.
            const auto book = isLadderPushType(update.kind) && m_bookOf ? m_bookOf(update.code)
                                                                        : std::optional<BidAskLadder>();
            update.snapshot = book ? m_book.applyBook(update.code, *book) : m_book.snapshotOf(update.code);
            update.since = UINT64_MAX;
        }
        m_handler(update);
    }

    bool onReceiveRowData(const Bytes& frame) override {
        const auto head = MarketDataFrame::readHead(frame);
        if (!head || std::find(m_kinds.begin(), m_kinds.end(), head->type) == m_kinds.end() ||
            !wantsCode(std::string())) {
            return false;
        }
        QuoteUpdate update{head->type, std::string(), nullptr, nullptr, UINT64_MAX, frame};
        m_handler(update);
        return false;
    }

private:
    bool wantsCode(const std::string& code) const {
        return std::binary_search(m_codes.begin(), m_codes.end(), code) ||
               std::binary_search(m_codes.begin(), m_codes.end(), std::string(QuoteRouter::kEveryCode));
    }

    std::vector<std::string> m_codes;
    std::vector<int16_t> m_kinds;
    QuoteHandler m_handler;
    std::function<float(const std::string&)> m_prevCloseOf;
    QuoteBookLookup m_bookOf;
    QuoteBook m_book;
};

}  // namespace

std::shared_ptr<KQDispatchProtocol> makeQuotePicker(std::vector<std::string> codes,
                                                    std::vector<int16_t> kinds, QuoteHandler handler,
                                                    std::function<float(const std::string&)> prevCloseOf,
                                                    QuoteBookLookup bookOf) {
    return std::make_shared<PickedQuotes>(std::move(codes), std::move(kinds), std::move(handler),
                                          std::move(prevCloseOf), std::move(bookOf));
}

std::shared_ptr<KQDispatchProtocol> makeQuotePicker(
    std::vector<std::string> codes, std::vector<int16_t> kinds, QuoteHandler handler,
    std::function<std::shared_ptr<ItemReport>(const std::string& code)> reportOf) {
    auto prevCloseOf = [reportOf](const std::string& code) {
        const auto report = reportOf ? reportOf(code) : nullptr;
        return report ? report->prevclose() : 0.0f;
    };
    auto bookOf = [reportOf](const std::string& code) -> std::optional<BidAskLadder> {
        const auto report = reportOf ? reportOf(code) : nullptr;
        if (!report) {
            return std::nullopt;
        }
        BidAskLadder book;
        report->copyBid_Ask(&book);
        return book;
    };
    return makeQuotePicker(std::move(codes), std::move(kinds), std::move(handler), std::move(prevCloseOf),
                           std::move(bookOf));
}

KQSubscription subscribeQuotes(const std::shared_ptr<KQRDSDataManagerProtocol>& manager,
                               std::vector<std::string> codes, std::vector<int16_t> kinds,
                               QuoteHandler handler) {
    if (!manager || !handler || codes.empty() || kinds.empty()) {
        return {};
    }
    if (auto* routing = dynamic_cast<KQQuoteRouting*>(manager.get())) {
        return routing->subscribeQuotes(std::move(codes), std::move(kinds), std::move(handler));
    }
    auto picker =
        makeQuotePicker(std::move(codes), std::move(kinds), std::move(handler),
                        [weak = std::weak_ptr<KQRDSDataManagerProtocol>(manager)](const std::string& code) {
                            const auto service = weak.lock();
                            return service ? service->itemReportOfStockCode(code) : nullptr;
                        });
    auto token = std::make_shared<KQSubscription>(manager->subscribeWithSender(picker));
    // The token keeps the picker alive; the service holds it weakly.
    return KQSubscription([picker, token] { token->reset(); });
}

KQSubscription requestReplies(const std::shared_ptr<KQRDSDataManagerProtocol>& manager,
                              std::shared_ptr<VEZBaseRequest> request, const std::string& code,
                              std::weak_ptr<void> sender, QuoteHandler handler) {
    if (!manager || !request || !handler) {
        return {};
    }
    KQSubscription token;
    if (const auto page = std::dynamic_pointer_cast<VEZQueryPageSnapShotRequest>(request)) {
        // A page reply names no one security: it answers the request whose head it echoes.
        token = subscribeQuotes(manager, {std::string()}, {request->responseType()},
                                [page, handler = std::move(handler)](const QuoteUpdate& update) {
                                    const auto* reply = update.as<VEZQueryPageSnapShotResponse>();
                                    if (reply && isReplyTo(*page, *reply)) {
                                        handler(update);
                                    }
                                });
    } else {
        token = subscribeQuotes(manager, {code}, {request->responseType()}, std::move(handler));
    }
    // Subscribed first: a reply the send calls back at once still finds its handler.
    manager->sendRequest(std::move(request), code, std::move(sender));
    return token;
}

}  // namespace kq
