#pragma once

#include "marketdata/service/KQSubscription.h"
#include "marketdata/service/QuoteRouter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class ItemReport;
class KQDispatchProtocol;
class KQRDSDataManagerProtocol;

// A market-data service that routes quote pushes itself: each subscriber names the codes and push kinds it
// wants and hears only those, one typed update per push on the main queue, merged while the main thread is
// busy.
class KQQuoteRouting {
public:
    virtual ~KQQuoteRouting() = default;
    [[nodiscard]] virtual KQSubscription subscribeQuotes(std::vector<std::string> codes,
                                                         std::vector<int16_t> kinds,
                                                         QuoteHandler handler) = 0;
};

// The quote pushes of `kinds` for `codes` through `manager`, while the token lives: routed by the service
// when it routes quotes, otherwise picked from its replies and pushes as they come (a service that only
// delivers every message, a screen without a link). A null manager gives an empty token.
[[nodiscard]] KQSubscription subscribeQuotes(const std::shared_ptr<KQRDSDataManagerProtocol>& manager,
                                             std::vector<std::string> codes, std::vector<int16_t> kinds,
                                             QuoteHandler handler);

// The order book the cache merged for a code; nothing without a cached report.
using QuoteBookLookup = std::function<std::optional<BidAskLadder>(const std::string& code)>;

// A subscriber of everything a service hands on that passes the pushes of `kinds` for `codes` to `handler`,
// each with a snapshot of its own; `prevCloseOf` gives the cached previous close of a code (0: none),
// `bookOf` the order book an order-book push leaves.
std::shared_ptr<KQDispatchProtocol> makeQuotePicker(std::vector<std::string> codes,
                                                    std::vector<int16_t> kinds, QuoteHandler handler,
                                                    std::function<float(const std::string&)> prevCloseOf,
                                                    QuoteBookLookup bookOf = nullptr);
// The same over the quote cache's reports: `reportOf` gives a code's cached report, or null.
std::shared_ptr<KQDispatchProtocol> makeQuotePicker(
    std::vector<std::string> codes, std::vector<int16_t> kinds, QuoteHandler handler,
    std::function<std::shared_ptr<ItemReport>(const std::string& code)> reportOf);

}  // namespace kq
