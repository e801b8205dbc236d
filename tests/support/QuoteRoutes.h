#pragma once

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/BidAskLadder.h"
#include "marketdata/service/EchoedCode.h"
#include "marketdata/service/KQSubscription.h"
#include "marketdata/service/QuoteBook.h"
#include "marketdata/service/QuoteRouter.h"
#include "net/MarketDataFrame.h"
#include "platform/Bytes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kq::test {

// The routed road of a fake market-data service: screens subscribe codes and kinds as on the real service,
// and the fake hands each reply, push and frame it makes up to publish(), which routes it to those that
// asked for its kind and the code it echoes, with the security's snapshot after it, one update per message.
// Main thread, as the real service's routing.
class QuoteRoutes {
public:
    using PrevCloseOf = std::function<float(const std::string& code)>;
    using BookOf = std::function<std::optional<BidAskLadder>(const std::string& code)>;
    using ReportOf = std::function<std::shared_ptr<ItemReport>(const std::string& code)>;

    // `prevCloseOf` gives the cached previous close a row push's change is against (0: none), `bookOf` the
    // book the cache merged from an order-book push (none: the snapshot as it is).
    explicit QuoteRoutes(PrevCloseOf prevCloseOf = nullptr, BookOf bookOf = nullptr)
        : m_prevCloseOf(std::move(prevCloseOf)), m_bookOf(std::move(bookOf)) {}
    // Both out of the fake's cached reports.
    explicit QuoteRoutes(ReportOf reportOf)
        : m_prevCloseOf([reportOf](const std::string& code) {
              const auto report = reportOf(code);
              return report ? report->prevclose() : 0.0f;
          }),
          m_bookOf([reportOf](const std::string& code) -> std::optional<BidAskLadder> {
              const auto report = reportOf(code);
              if (!report) {
                  return std::nullopt;
              }
              BidAskLadder book{};
              report->copyBid_Ask(&book);
              return book;
          }) {}

    [[nodiscard]] KQSubscription subscribe(std::vector<std::string> codes, std::vector<int16_t> kinds,
                                           QuoteHandler handler) {
        return m_router->subscribe(std::move(codes), std::move(kinds), std::move(handler));
    }
    // Live subscriptions.
    size_t count() const { return m_router->count(); }
    bool wants(int16_t kind, const std::string& code) const { return m_router->wants(kind, code); }

    void publish(const std::shared_ptr<VEZBaseResponse>& message) {
        if (!message) {
            return;
        }
        const int16_t kind = message->type();
        auto code = echoedCodeOf(*message);
        if (!m_router->wants(kind, code)) {
            return;
        }
        QuoteUpdate update{kind, std::move(code), message, nullptr, UINT64_MAX, {}};
        if (isRowPushType(kind)) {
            update.snapshot = m_book.apply(*message, m_prevCloseOf ? m_prevCloseOf(update.code) : 0.0f);
            update.since = update.snapshot ? update.snapshot->version : 0;
        } else if (const auto book = isLadderPushType(kind) && m_bookOf ? m_bookOf(update.code)
                                                                        : std::optional<BidAskLadder>()) {
            update.snapshot = m_book.applyBook(update.code, *book);
        } else if (!update.code.empty()) {
            update.snapshot = m_book.snapshotOf(update.code);
        }
        m_router->route(update);
    }
    // A whole frame without a reply class, heard under the empty code by the kind of its head.
    void publishFrame(const Bytes& frame) {
        const auto head = MarketDataFrame::readHead(frame);
        if (!head || !m_router->wants(head->type, std::string())) {
            return;
        }
        m_router->route(QuoteUpdate{head->type, std::string(), nullptr, nullptr, UINT64_MAX, frame});
    }

private:
    std::shared_ptr<QuoteRouter> m_router = std::make_shared<QuoteRouter>();
    QuoteBook m_book;
    PrevCloseOf m_prevCloseOf;
    BookOf m_bookOf;
};

}  // namespace kq::test
