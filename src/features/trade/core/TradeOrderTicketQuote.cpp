/*
 * Builds the look-ups through which the order ticket reads a security's quote and its master
 * facts. A quote comes from one of two sources, chosen by market: the broker's stock master, whose
 * prices are text, or the live quote report, whose prices are floats and pass through fromFloat.
 * Each look-up is a closure that shares ownership of its port, so it stays usable after its
 * creator is gone.
 */
#include "features/trade/core/TradeOrderTicketQuote.h"

#include "features/trade/core/TradeOrderTicketChecks.h"
#include "marketdata/model/records/BidAskLadder.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/reference/StockMasterFile.h"
#include "platform/CheckedInteger.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

namespace kq {

namespace {

// How far apart two floats of one sign lie, in units in the last place.
int64_t floatUlpsApart(float a, float b) {
    // Bit patterns of same-sign floats are ordered like integers, so their difference counts the
    // steps between them: 1.0f and the next float above it are 1 apart. Widening to 64 bits keeps
    // the subtraction from overflowing.
    return std::abs(int64_t{std::bit_cast<int32_t>(a)} - int64_t{std::bit_cast<int32_t>(b)});
}

}  // namespace

Decimal TradeOrderTicketQuote::fromFloat(float value) {
    if (!std::isfinite(value)) return Decimal();
    // Negative zero also compares equal here, so it comes out as plain zero.
    if (value == 0.0f) return Decimal::fromInt64(0);
    // The market's float arithmetic leaves a few units of the last place on a price (5.1200004 for the ask
    // at 5.12, 85.600006 for 85.6), which a price field must not show nor an order carry: the price is the
    // shortest decimal within those few units.
    constexpr int64_t kNoiseUlps = 4;
    char buffer[64];
    // Digits are added until the text reads back close enough. For 5.1200004, "5" and "5.1" are
    // too far off, while "5.12" is about one unit away and wins.
    for (int digits = 1; digits <= std::numeric_limits<float>::max_digits10; ++digits) {
        const auto [end, error] =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
        if (error != std::errc()) return Decimal();
        float back = 0;
        const auto [_, parseError] = std::from_chars(buffer, end, back);
        // The sign is compared first because the distance only means something within one sign.
        // Rounding up near the largest float can leave its range and fail to parse, in which case
        // more digits are tried.
        if (parseError != std::errc() || std::signbit(back) != std::signbit(value) ||
            floatUlpsApart(back, value) > kNoiseUlps) {
            continue;
        }
        // General format switches to an exponent when the digits fall short of the magnitude: 100
        // at one digit is "1e+02", so the parser meets that form too.
        const Decimal parsed =
            Decimal::fromString(std::string_view(buffer, static_cast<size_t>(end - buffer)));
        return parsed.isNaN() ? Decimal() : parsed;
    }
    return Decimal();
}

namespace {

// An empty code, a null port or an unknown security gives no quote. In the extra markets only
// nominal, currency and lot are filled; name, limits and book keep their defaults.
std::optional<TradeOrderTicketQuote> quoteOf(const MarketDataPort* port, const std::string& code,
                                             int32_t market) {
    if (code.empty()) return std::nullopt;
    TradeOrderTicketQuote quote;
    if (TradeOrderMarket::isExtra(market)) {
        const auto row = port ? port->brokerMaster().StockOfCode(code, market) : nullptr;
        if (!row) return std::nullopt;
        quote.nominal = Decimal::fromString(row->nominal);
        if (quote.nominal.isNaN()) quote.nominal = Decimal();
        quote.currency = row->ccy;
        const Decimal lot = Decimal::fromString(row->lot_size);
        // Lot text that is not a number, or does not convert to an integer, becomes 0.
        quote.lot = lot.isNaN() ? 0 : checkedInteger<int64_t>(lot.toDouble()).value_or(0);
        return quote;
    }
    const auto report = port ? port->quoteReport(code) : nullptr;
    if (!report) return std::nullopt;
    quote.name = report->stockName().value_or("");
    quote.lot = report->lot();
    quote.nominal = TradeOrderTicketQuote::fromFloat(report->nominal());
    quote.limitUp = TradeOrderTicketQuote::fromFloat(report->fZtjg());
    quote.limitDown = TradeOrderTicketQuote::fromFloat(report->fDtjg());
    quote.currency = report->currencyCode();
    BidAskLadder ladder;
    report->copyBid_Ask(&ladder);
    for (size_t i = 0; i < TradeOrderTicketQuote::kLevels; ++i) {
        quote.bid[i] = TradeOrderTicketQuote::fromFloat(ladder.bid[i]);
        quote.ask[i] = TradeOrderTicketQuote::fromFloat(ladder.ask[i]);
    }
    return quote;
}

}  // namespace

TradeOrderTicketQuoteLookup tradeOrderTicketQuotes(std::shared_ptr<MarketDataPort> port) {
    return [port = std::move(port)](const std::string& code, int32_t market) {
        return quoteOf(port.get(), code, market);
    };
}

TradeOrderTicketFactsLookup tradeOrderTicketFacts(std::shared_ptr<const ReferencePort> reference) {
    // requirePort runs once, when the look-up is made, not on each call.
    return [reference = requirePort(std::move(reference), "tradeOrderTicketFacts")](const std::string& code) {
        TradeOrderTicketSecurityFacts facts;
        const auto row = reference->securities().searchStockByCode(code);
        // An unknown code yields the default facts: not an inline warrant, no spread table.
        if (!row) return facts;
        facts.inlineWarrant = row->SecurityType == "W" && row->cSecuritySubType1 == 3;
        const std::string table = row->spreadTableCode();
        // An empty table code is left as nullopt, so callers have a single way to test for "no
        // table".
        if (!table.empty()) facts.spreadTableCode = table;
        return facts;
    };
}

}  // namespace kq
