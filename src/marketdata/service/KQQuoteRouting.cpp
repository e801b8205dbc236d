#include "marketdata/service/KQQuoteRouting.h"

#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_ItemResponse.h"
#include "marketdata/model/records/ItemReport.h"
#include "marketdata/service/KQDispatchProtocol.h"
#include "marketdata/service/KQRDSDataManagerProtocol.h"
#include "marketdata/service/QuoteBook.h"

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
        const auto* item = dynamic_cast<const VEZ_TTFRAME_DATA_ItemResponse*>(response.get());
        if (!item || !item->itemCode() ||
            !std::binary_search(m_codes.begin(), m_codes.end(), *item->itemCode())) {
            return;
        }
        QuoteUpdate update{response->type(), *item->itemCode(), response, nullptr, 0};
        if (isRowPushType(update.kind)) {
            update.snapshot = m_book.apply(*response, m_prevCloseOf ? m_prevCloseOf(update.code) : 0.0f);
            update.since = update.snapshot ? update.snapshot->version : 0;
        } else if (isLadderPushType(update.kind)) {
            const auto book = m_bookOf ? m_bookOf(update.code) : std::nullopt;
            update.snapshot = book ? m_book.applyBook(update.code, *book) : m_book.snapshotOf(update.code);
            update.since = UINT64_MAX;
        }
        m_handler(update);
    }

private:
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

}  // namespace kq
