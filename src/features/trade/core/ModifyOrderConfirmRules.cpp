/*
 * Turns the dialog's field texts and the back office's replies into steps, verdicts, limits and
 * captions, with no state kept between calls. Texts become a Decimal through numberOf() and, for
 * quantities, an integer through wholeOf(); NaN or an empty optional marks unreadable input, which
 * then ends as a refusal, a zero or an empty result. checkPlaceOrder() looks nothing up itself:
 * the step, lot and maxima must already be in its input and fit the typed price and the order.
 */
#include "features/trade/core/ModifyOrderConfirmRules.h"

#include "marketdata/model/records/ReportBase.h"
#include "platform/Bundle.h"
#include "trade/messages/ResQueryCash.h"
#include "trade/messages/ResQueryFundingcurrency.h"
#include "trade/messages/TradeStuctData.h"

#include <limits>

namespace kq::ModifyOrderConfirmRules {

namespace {

// A whole decimal number (quantities): its integer part, clamped to int64; nothing for no number.
std::optional<int64_t> wholeOf(const Decimal& value) {
    if (value.isNaN()) return std::nullopt;
    // Cuts the fraction off without rounding up: 2.9 gives 2 and -2.9 gives -2.
    const Decimal whole = value.rounded(0, Decimal::RoundingMode::TowardZero);
    // std::stoll throws out_of_range for text beyond its range, so both clamps must come before
    // it.
    if (whole > Decimal::fromInt64(std::numeric_limits<int64_t>::max()))
        return std::numeric_limits<int64_t>::max();
    if (whole < Decimal::fromInt64(std::numeric_limits<int64_t>::min()))
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(std::stoll(whole.toString()));
}

Decimal numberOf(std::string_view text) {
    return Decimal::fromString(text);
}

Check refused(std::string_view key) {
    return {Verdict::Refused, std::string(key)};
}

}  // namespace

bool isUnpricedType(int tradeType) {
    return tradeType == 3 || tradeType == 6;
}

int64_t integerOf(const std::optional<std::string>& text) {
    if (!text) return 0;
    // The leading integer only: "300.5" is 300, "12abc" is 12.
    size_t i = 0;
    while (i < text->size() && ((*text)[i] == ' ' || (*text)[i] == '\t'))
        ++i;
    size_t end = i;
    if (end < text->size() && ((*text)[end] == '-' || (*text)[end] == '+')) ++end;
    while (end < text->size() && (*text)[end] >= '0' && (*text)[end] <= '9')
        ++end;
    // Text without digits, such as "abc", gives an empty slice and so 0. Digits were gathered by
    // hand, so "1e5" reads as 1, and a figure too long for int64 comes out clamped.
    return wholeOf(numberOf(std::string_view(*text).substr(i, end - i))).value_or(0);
}

Decimal priceStep(std::string_view fullCode, const Decimal& price) {
    if (fullCode.empty() || price.isNaN()) return Decimal();
    // The step tables are given in decimals; the shortest text of the double is the table's own value.
    const Decimal step =
        Decimal::fromDouble(ReportBase::spreadForStockCode(fullCode, static_cast<float>(price.toDouble())));
    // A zero step stands for none: steppedPrice() then leaves the price where it is, and
    // isOnPriceGrid() rejects it.
    return step.isNaN() ? Decimal() : step;
}

bool isOnPriceGrid(const Decimal& price, const Decimal& step) {
    if (price.isNaN() || step.isNaN() || !(step > Decimal())) return false;
    // At a step of 0.02, 10.02 is 501 units and passes, while 10.03 is 501.5 and fails.
    const Decimal units = price / step;
    return !units.isNaN() && units == units.rounded(0, Decimal::RoundingMode::TowardZero);
}

std::string priceText(const Decimal& price, std::string_view fullCode) {
    const std::string formatted = ReportBase::formatPrice(price.toDouble(), fullCode);
    // The generic format cuts decimals from 100 and 1,000 on; a price it cannot carry keeps its digits.
    return Decimal::fromString(formatted) == price ? formatted : price.toString();
}

std::optional<std::string> steppedPrice(std::string_view text, std::string_view fullCode, bool up,
                                        Decimal* step) {
    const Decimal price = numberOf(text);
    if (price.isNaN()) return std::nullopt;
    const Decimal s = priceStep(fullCode, price);
    if (step) *step = s;
    const Decimal stepped = up ? price + s : price - s;
    if (!(stepped > Decimal())) return std::nullopt;
    return priceText(stepped, fullCode);
}

std::optional<int64_t> steppedQuantity(std::string_view text, int64_t lot, bool up) {
    if (lot <= 0) return std::nullopt;
    const auto quantity = wholeOf(numberOf(text));
    if (!quantity) return std::nullopt;
    const int64_t limit = std::numeric_limits<int64_t>::max() - lot;
    // Comparing with the largest value less one lot keeps the addition from overflowing, which is
    // undefined for signed integers.
    if (up && *quantity > limit) return std::nullopt;
    const int64_t stepped = up ? *quantity + lot : *quantity - lot;
    // The step moves by a lot and doesn't align: with a lot of 100, 250 goes up to 350, and 150
    // down would be 50, below one lot, so nothing comes back.
    if (stepped < lot) return std::nullopt;
    return stepped;
}

// The first check that fails decides the prompt, so their order is part of the behaviour. Later
// checks lean on earlier ones: from the lot check on, wholeQuantity is dereferenced without a test
// because check 4 has shown it to hold a value.
Check checkPlaceOrder(const CheckInput& input) {
    const bool priced = !isUnpricedType(input.tradeType);
    const Decimal price = numberOf(input.price);
    const Decimal quantity = numberOf(input.quantity);
    const auto wholeQuantity = wholeOf(quantity);

    // 1. Nothing changed. A stop-loss order's stop is not among what a modify carries: the back office keeps
    // it whatever the form shows.
    const bool unchanged = price == numberOf(input.oldPrice) && wholeQuantity == input.oldQuantity;
    if (unchanged) return {Verdict::Unchanged, std::string(kTextUnchanged)};
    // 2, 3. The price.
    if (priced) {
        if (input.price.empty()) return refused(kTextEmptyPrice);
        // Zero is no price for a priced order, though the grid test would let it through.
        if (price.isNaN() || !(price > Decimal())) return refused(kTextBadPrice);
    }
    // 4. The quantity.
    if (quantity.isNaN() || !(quantity > Decimal()) || !wholeQuantity || *wholeQuantity <= 0) {
        return refused(input.side == "2" ? kTextBadSellQuantity : kTextBadQuantity);
    }
    // 5. The grid.
    if (priced && !isOnPriceGrid(price, input.step)) return refused(kTextBadPrice);
    // 6. Whole lots; a lot of 0 knows no lot.
    if (input.lot && *input.lot > 0 &&
        (*wholeQuantity % *input.lot != 0 || quantity != Decimal::fromInt64(*wholeQuantity))) {
        return refused(kTextNotLot);
    }
    // 7. More than what is already filled.
    if (input.filled > 0 && *wholeQuantity <= input.filled) return refused(kTextNotAboveFilled);
    // 8. The side's maximum.
    const bool buy = input.side == "1";
    if (!buy && input.side != "2") return {};
    const int64_t maximum = buy ? input.maxBuy : input.maxSell;
    if (maximum <= 0 || *wholeQuantity <= maximum) return {};
    if (input.org == kSimulatedOrg) {
        return {Verdict::RefusedAboveMax, std::string(buy ? kTextAboveMaxBuy : kTextAboveMaxSell)};
    }
    return {Verdict::AskAboveMax, std::string(buy ? kTextAskAboveMaxBuy : kTextAskAboveMaxSell)};
}

std::optional<std::string> queryMaxSellWithStockCode(
    const std::string& stockCode, const std::vector<std::shared_ptr<TradeStuctData>>& records) {
    for (const auto& record : records) {
        // The first match ends the search, even if its quantity is missing; a second row of the
        // same code isn't added.
        if (record && record->stock_code() == stockCode) return record->qty_sellable();
    }
    return std::nullopt;
}

int64_t maxSell(const std::optional<std::string>& sellable, int64_t orderQuantity) {
    return integerOf(sellable) + orderQuantity;
}

int64_t maxBuy(const std::optional<std::string>& reply, std::optional<int64_t> lot, bool ayersFamily,
               int64_t orderQuantity, int64_t filled) {
    const int64_t figure = wholeOf(numberOf(reply.value_or(""))).value_or(0);
    // This return comes before the Ayers addition, so without a lot the order's unfilled quantity
    // isn't added either.
    if (!lot || *lot <= 0) return figure;
    // Dividing first drops the odd shares: 1050 at a lot of 100 gives 1000. An order of 300 with
    // 100 filled then makes 1200 for the Ayers family.
    int64_t value = figure / *lot * *lot;
    if (ayersFamily) value += orderQuantity - filled;
    return value;
}

std::string availableBalance(bool simulated, const std::string& currency, const ResQueryCash* cash,
                             const ResQueryFundingcurrency* rates) {
    static const std::string kNone = "0.0";
    if (!cash) return kNone;
    if (!simulated) {
        const auto& map = cash->currenyMap();
        auto row = map.find(currency);
        // Tried only when the wanted currency has no row; a row without a balance gives "0.0"
        // instead.
        if (row == map.end() && cash->currentCCYCode()) row = map.find(*cash->currentCCYCode());
        if (row == map.end() || !row->second || !row->second->avail_balance()) return kNone;
        return *row->second->avail_balance();
    }
    const auto& records = cash->records();
    if (!records || records->empty() || !records->front()) return kNone;
    const auto& account = *records->front();
    const Decimal balance = numberOf(account.avail_balance().value_or(""));
    if (balance.isNaN()) return kNone;
    Decimal rate = Decimal::fromInt64(1);
    if (rates && rates->records()) {
        for (const auto& row : *rates->records()) {
            // The rate counts units of the account's currency for one of the wanted currency,
            // hence the division at the end: 7800 at 7.8 gives 1000.000000.
            if (!row || row->baseccy() != currency || row->foreccy() != account.ccy_code()) continue;
            const Decimal value = numberOf(row->forevalue().value_or(""));
            if (value.isNaN() || !(value > Decimal())) continue;
            rate = value;
            break;
        }
    }
    // Truncation keeps the figure from being rounded up: 200 at a rate of 3 gives 66.666666, not
    // 66.666667.
    return (balance / rate).toFixed(6, Decimal::RoundingMode::TowardZero);
}

Caption maxSellCaption(int64_t value) {
    const std::string caption = LocalizedString(kTextMaxSell);
    return {caption + ":" + ReportBase::ZXG_alloc_bigFloatPrecision_Trade(static_cast<double>(value)), "", 3};
}

Caption maxBuyCaption(const std::string& value) {
    return {LocalizedString(kTextMaxBuy) + ":" + value, "g-red", 3};
}

Caption rangeCaption(const std::string& minQty, const std::string& maxQty, bool sell) {
    const auto bound = [](const std::string& text) {
        // The placeholder must be caught before parsing, since text that is no number is written
        // as 0.
        if (text == "--") return text;
        const Decimal value = numberOf(text);
        return ReportBase::g_NumberFormatter(value.isNaN() ? 0.0 : value.toDouble(), 0);
    };
    return {LocalizedString(kTextRange) + ":" + bound(minQty) + "~" + bound(maxQty),
            sell ? "g-blue" : "g-red", 6};
}

}  // namespace kq::ModifyOrderConfirmRules
