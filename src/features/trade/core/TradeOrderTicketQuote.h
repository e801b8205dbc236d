#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Decimal.h"

namespace kq {

class MarketDataPort;
class ReferencePort;

// What the ticket reads of a security's quote: its lot, nominal and limit prices, currency and the first
// levels of its book. Prices are exact decimals made from the quote's shortest float text, so 4.96f is 4.96.
struct TradeOrderTicketQuote {
    static constexpr size_t kLevels = 5;

    std::string name;
    int64_t lot = 0;
    Decimal nominal;
    Decimal limitUp;
    Decimal limitDown;
    std::string currency;
    std::array<Decimal, kLevels> bid{};
    std::array<Decimal, kLevels> ask{};

    // The decimal of `value` to the seven significant digits of single precision, without trailing zeros;
    // zero for NaN and infinity.
    static Decimal fromFloat(float value);
};

// The quote of a code in a trade market number; nothing when there is none. The default reads the quote
// record `port` holds (none without a port), and the stock master for Singapore and Australia.
using TradeOrderTicketQuoteLookup =
    std::function<std::optional<TradeOrderTicketQuote>(const std::string& code, int32_t market)>;
TradeOrderTicketQuoteLookup tradeOrderTicketQuotes(std::shared_ptr<MarketDataPort> port);

// Facts of the security master the checks need.
struct TradeOrderTicketSecurityFacts {
    bool inlineWarrant = false;
    std::optional<std::string> spreadTableCode;
};
using TradeOrderTicketFactsLookup = std::function<TradeOrderTicketSecurityFacts(const std::string& code)>;
// The facts from the security master of `reference` (required), which the look-up keeps.
TradeOrderTicketFactsLookup tradeOrderTicketFacts(std::shared_ptr<const ReferencePort> reference);

}  // namespace kq
