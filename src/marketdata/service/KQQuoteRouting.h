#pragma once

#include "marketdata/port/KQSubscription.h"
#include "marketdata/service/QuoteRouter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class KQRDSDataManagerProtocol;
class VEZBaseRequest;

// How screens and feature cores hear market data: they name the securities and the message kinds they want
// and hear only those, on the main thread, while the token they hold lives. Nothing is handed to everyone.
//
// - Quote pushes (the row and order-book pushes) come merged while the main thread is busy: one update per
//   kind and code carrying the newest message and the security's immutable snapshot after it.
// - Every other push and reply (ticks, trading status, broker queues, items-data and tick replies) comes one
//   update per message, in arrival order, routed by the security the message echoes (echoedCodeOf); one that
//   names no security is routed under the empty code, as is a whole frame without a reply class (the
//   update's `frame`, its kind the head's type). A market-wide feed subscribes QuoteRouter::kEveryCode as its
//   code and hears each push of its kinds, whatever security it names, one by one in arrival order.
// - A request's replies go to that request's handler (requestReplies): by the code the reply echoes, and a
//   page reply by the request head it echoes.
//
// The cache's records are the service's own: read the update's message and snapshot, not the cache.
//
// A screen that shows one security's last price and its book, while it is on screen:
//
//     void PriceStrip::appear() {
//         std::vector<int16_t> kinds = quotePushTypes();  // the row and order-book pushes
//         m_quotes = subscribeQuotes(m_manager, {m_code}, std::move(kinds),
//                                    [weak = weak_from_this()](const QuoteUpdate& update) {
//                                        // Last price, change and book of one and the same update.
//                                        if (const auto self = weak.lock(); self && update.snapshot) {
//                                            self->show(*update.snapshot);
//                                        }
//                                    });
//     }
//     void PriceStrip::disappear() { m_quotes.reset(); }  // nothing is heard afterwards
//
// Every market-data service (KQRDSDataManagerProtocol) routes; subscribeQuotes() below reaches it.
class KQQuoteRouting {
public:
    virtual ~KQQuoteRouting() = default;
    [[nodiscard]] virtual KQSubscription subscribeQuotes(std::vector<std::string> codes,
                                                         std::vector<int16_t> kinds,
                                                         QuoteHandler handler) = 0;
};

// The messages of `kinds` for `codes` through `manager`, while the token lives. A null manager gives an empty
// token: nothing is heard.
[[nodiscard]] KQSubscription subscribeQuotes(const std::shared_ptr<KQRDSDataManagerProtocol>& manager,
                                             std::vector<std::string> codes, std::vector<int16_t> kinds,
                                             QuoteHandler handler);

// Sends `request` for `code` on behalf of `sender` (whose earlier request of the same kind it replaces) and
// hands `handler` each reply to it while the token lives. Subscribed before the send.
[[nodiscard]] KQSubscription requestReplies(const std::shared_ptr<KQRDSDataManagerProtocol>& manager,
                                            std::shared_ptr<VEZBaseRequest> request, const std::string& code,
                                            std::weak_ptr<void> sender, QuoteHandler handler);

}  // namespace kq
