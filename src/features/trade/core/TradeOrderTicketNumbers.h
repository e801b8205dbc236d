#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Decimal.h"

namespace kq {

// The numbers of the order ticket: what the price and quantity fields accept, the price step of a security at
// a price, stepping by price band and by lot, and the quantity menu. Prices are exact decimals so that a
// price on a band boundary or on the step grid is decided on its ten-thousandths, never on a float's nearest
// neighbour; quantities are whole shares in 64 bits.
namespace TradeOrderTicketNumbers {

// Digits allowed before the full stop and after it. Ten-thousandths are the finest step any market uses.
inline constexpr size_t kMaxPriceIntegerDigits = 9;
inline constexpr size_t kMaxPriceDecimals = 4;
// A quantity of up to 12 digits keeps every product with a lot or a price well inside 64 bits.
inline constexpr size_t kMaxQuantityDigits = 12;

// A price text exactly as the fields accept it: digits with at most one full stop ("12", "12.5", "0.005").
// No sign, exponent, hexadecimal form, white space or grouping; nothing for anything else, so a pasted or
// mistyped text is refused rather than read as something the user did not mean.
std::optional<Decimal> parsePrice(std::string_view text);
// A quantity text: digits only, at most kMaxQuantityDigits of them.
std::optional<int64_t> parseQuantity(std::string_view text);

// One band of a step table: prices below `below` step by `step`; the last band has no bound.
struct StepBand {
    std::optional<Decimal> below;
    Decimal step;
};
using StepTable = std::vector<StepBand>;

// The step at `price`: the step of the first band whose bound lies above the price. Zero for an empty table.
Decimal stepAt(const StepTable& table, const Decimal& price);

// Hong Kong's tables by the security master's spread-table code, the mainland, US and extra markets. The
// Hong Kong code "03" steps by 0.05 at every price.
const StepTable& hongKongTableA();  // spread-table codes "01" and "04"
const StepTable& hongKongTableB();  // spread-table code "05"
const StepTable& fixedTable(const Decimal& step);
// Singapore and Australia: 0.001 below 1, 0.01 from 1 up.
const StepTable& extraMarketTable();
// US: 0.0001 below 1, 0.01 from 1 up.
const StepTable& usTable();

// The Hong Kong spread-table code of a code ("01", "03", "04", "05"); nothing when the security is unknown.
using SpreadTableCodeLookup = std::function<std::optional<std::string>(std::string_view code)>;
// The step table of a security code ("E00700", "B600000", "NAAPL"); `extraMarket` for Singapore and
// Australia. An empty code has no table.
StepTable stepTableForCode(std::string_view code, bool extraMarket, const SpreadTableCodeLookup& lookup);

// True when `price` lies on the step grid: its ten-thousandths are a whole multiple of the step's. A price
// with finer digits than ten-thousandths, a zero step and a negative price are off the grid.
bool isOnStepGrid(const Decimal& price, const Decimal& step);

// One step up or down from `price`, the step taken at the price before the step (stepping down across a band
// boundary uses the upper band's step). Nothing when the result would not be above zero.
std::optional<Decimal> stepPrice(const StepTable& table, const Decimal& price, bool up);

// One lot up or down: the new quantity, or one lot when the step would fall below one lot. `moved` tells
// whether the step was taken (the ticket shows the lot tip only then).
struct LotStep {
    int64_t quantity = 0;
    bool moved = false;
};
LotStep stepQuantity(int64_t quantity, int64_t lot, bool up);

// The quantity menu: 0 one lot, 1 a quarter, 2 a third, 3 a half (each cut to whole lots), 4 all of `maximum`
// (odd lot included). Nothing when the maximum is 0 or less for a fraction or the whole (the ticket then
// shows 0). A lot below 1 counts as 1.
std::optional<int64_t> quantityForMenuIndex(int index, int64_t maximum, int64_t lot);

// The broker's maximum buy cut to whole lots; unchanged when the lot is 0 or less.
int64_t wholeLots(int64_t quantity, int64_t lot);

// Digits after the full stop of a value's plain text (0.005 has 3).
int fractionDigits(const Decimal& value);

// A whole number at the start of a reply's text ("1250", "1250.00"); nothing when the text holds none.
std::optional<int64_t> replyInteger(std::string_view text);

}  // namespace TradeOrderTicketNumbers

}  // namespace kq
