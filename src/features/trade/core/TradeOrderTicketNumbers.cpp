/*
 * Turns field and reply texts into exact decimals or 64-bit integers, and works out price steps
 * and lot quantities. stepTableForCode picks a band table, stepAt finds the step in it for a
 * price, and stepPrice moves by that step while isOnStepGrid tests a price against a given one.
 * Input that is refused comes back as an empty optional. The shared tables are function-local
 * statics, built on first use and constant afterwards; no other state is kept.
 */
#include "features/trade/core/TradeOrderTicketNumbers.h"

#include "marketdata/model/records/ReportBase.h"

#include <cmath>

namespace kq::TradeOrderTicketNumbers {

namespace {

Decimal dec(std::string_view text) {
    return Decimal::fromString(text);
}

// The bands must be listed with rising bounds, because stepAt takes the first one that fits. `top`
// becomes the last band without a bound, so a price above all bounds still finds a step.
StepTable makeTable(std::initializer_list<std::pair<const char*, const char*>> bands, const char* top) {
    StepTable table;
    for (const auto& [below, step] : bands) {
        table.push_back({dec(below), dec(step)});
    }
    table.push_back({std::nullopt, dec(top)});
    return table;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A whole number held in a decimal, as 64 bits; nothing when it has a fraction or is out of range.
std::optional<int64_t> wholeValue(const Decimal& value) {
    // Cutting toward zero changes a value only when it has a fraction: 12 passes, 12.5 gives
    // nothing.
    if (value.isNaN() || value.rounded(0, Decimal::RoundingMode::TowardZero) != value) {
        return std::nullopt;
    }
    // Every value here stays far below 2^53, where a double holds whole numbers exactly.
    const double d = value.toDouble();
    // The limit lies just under 2^53 (about 9.007e15), so the cast below neither loses digits nor
    // overflows.
    if (std::fabs(d) > 9.0e15) {
        return std::nullopt;
    }
    return static_cast<int64_t>(d);
}

}  // namespace

std::optional<Decimal> parsePrice(std::string_view text) {
    size_t integerDigits = 0;
    size_t decimals = 0;
    bool point = false;
    for (const char c : text) {
        if (c == '.') {
            if (point) return std::nullopt;
            point = true;
        } else if (isDigit(c)) {
            (point ? decimals : integerDigits) += 1;
        } else {
            return std::nullopt;
        }
    }
    // A lone "." has no digits and is refused, as is the empty text, while "5." and ".5" pass.
    // Leading zeros count toward the digit limit.
    if (integerDigits + decimals == 0 || integerDigits > kMaxPriceIntegerDigits ||
        decimals > kMaxPriceDecimals) {
        return std::nullopt;
    }
    const Decimal value = Decimal::fromString(text);
    if (value.isNaN()) return std::nullopt;
    return value;
}

std::optional<int64_t> parseQuantity(std::string_view text) {
    // The length is tested before the loop, so the value cannot exceed 999999999999 and the
    // multiplication cannot overflow.
    if (text.empty() || text.size() > kMaxQuantityDigits) return std::nullopt;
    int64_t value = 0;
    for (const char c : text) {
        if (!isDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

Decimal stepAt(const StepTable& table, const Decimal& price) {
    for (const auto& band : table) {
        // A bound belongs to the band above it: in table A 0.249 steps by 0.001, but 0.25 already
        // steps by 0.005.
        if (!band.below || price < *band.below) {
            return band.step;
        }
    }
    return Decimal();
}

const StepTable& hongKongTableA() {
    static const StepTable table = makeTable({{"0.25", "0.001"},
                                              {"0.5", "0.005"},
                                              {"10", "0.01"},
                                              {"20", "0.02"},
                                              {"100", "0.05"},
                                              {"200", "0.1"},
                                              {"500", "0.2"},
                                              {"1000", "0.5"},
                                              {"2000", "1"},
                                              {"5000", "2"}},
                                             "5");
    return table;
}

const StepTable& hongKongTableB() {
    // The first band's step of 0 means no stepping below 0.01: stepPrice gives nothing there and
    // isOnStepGrid refuses that step.
    static const StepTable table = makeTable({{"0.01", "0"},
                                              {"1", "0.001"},
                                              {"5", "0.002"},
                                              {"10", "0.005"},
                                              {"20", "0.01"},
                                              {"100", "0.02"},
                                              {"200", "0.05"},
                                              {"500", "0.1"},
                                              {"1000", "0.2"},
                                              {"2000", "0.5"}},
                                             "1");
    return table;
}

// Chooses among three prepared tables. A step other than 0.001 or 0.05 gets the 0.01 table, so a
// new fixed step needs its own table and test here.
const StepTable& fixedTable(const Decimal& step) {
    static const StepTable cent{{std::nullopt, dec("0.01")}};
    static const StepTable mill{{std::nullopt, dec("0.001")}};
    static const StepTable nickel{{std::nullopt, dec("0.05")}};
    if (step == dec("0.001")) return mill;
    if (step == dec("0.05")) return nickel;
    return cent;
}

const StepTable& extraMarketTable() {
    static const StepTable table = makeTable({{"1", "0.001"}}, "0.01");
    return table;
}

const StepTable& usTable() {
    static const StepTable table = makeTable({{"1", "0.0001"}}, "0.01");
    return table;
}

// The extra-market flag is tested before the code, so those markets get their table even for an
// empty code.
StepTable stepTableForCode(std::string_view code, bool extraMarket, const SpreadTableCodeLookup& lookup) {
    if (extraMarket) return extraMarketTable();
    if (code.empty()) return {};
    switch (ReportBase::GetMarkettype(code)) {
    case 1: {
        // An empty lookup function and an unknown security both leave this without a value, which
        // matches none of the codes below and ends at the fixed 0.01 step.
        const auto tableCode = lookup ? lookup(code) : std::nullopt;
        if (tableCode == "01" || tableCode == "04") return hongKongTableA();
        if (tableCode == "03") return fixedTable(dec("0.05"));
        if (tableCode == "05") return hongKongTableB();
        return fixedTable(dec("0.01"));
    }
    case 5:
        return fixedTable(dec("0.001"));
    case 6:
        return usTable();
    default:
        return fixedTable(dec("0.01"));
    }
}

bool isOnStepGrid(const Decimal& price, const Decimal& step) {
    if (price.isNaN() || step.isNaN() || price.isNegative()) return false;
    // Both numbers are scaled to ten-thousandths so the test is an integer remainder. With a step
    // of 0.02, 10.02 gives 100200 % 200 = 0 and is on the grid; 10.03 gives 100300 % 200 = 100 and
    // is off.
    const auto p = wholeValue(price.scaledByPowerOf10(4));
    const auto t = wholeValue(step.scaledByPowerOf10(4));
    // Ruling out a step of zero here also keeps the remainder below from dividing by zero.
    if (!p || !t || *t <= 0) return false;
    return *p % *t == 0;
}

std::optional<Decimal> stepPrice(const StepTable& table, const Decimal& price, bool up) {
    // In table A, 9.99 goes up by 0.01 to 10, but 10 goes down by 0.02 to 9.98, so a step up and a
    // step down need not cancel out.
    const Decimal step = stepAt(table, price);
    // A zero step would return the same price as if it had moved.
    if (step.isZero() || price.isNaN()) return std::nullopt;
    const Decimal next = up ? price + step : price - step;
    if (next.isNegative() || next.isZero()) return std::nullopt;
    return next;
}

LotStep stepQuantity(int64_t quantity, int64_t lot, bool up) {
    const int64_t next = up ? quantity + lot : quantity - lot;
    // With a lot of 500, 1000 down gives 500 and counts as moved; 700 down would give 200, so the
    // result is 500 and not moved.
    if (next >= lot) return {next, true};
    return {lot, false};
}

std::optional<int64_t> quantityForMenuIndex(int index, int64_t maximum, int64_t lot) {
    if (lot < 1) lot = 1;
    // Tested before the maximum, so one lot can be chosen even when no maximum is known.
    if (index == 0) return lot;
    if (maximum <= 0) return std::nullopt;
    switch (index) {
    case 1:
        // The divisions run left to right and each drops its remainder: a maximum of 3500 with a
        // lot of 500 gives 875, then 1 lot, then 500. A fraction smaller than one lot gives 0, not
        // nothing.
        return maximum / 4 / lot * lot;
    case 2:
        return maximum / 3 / lot * lot;
    case 3:
        return maximum / 2 / lot * lot;
    case 4:
        return maximum;
    default:
        return std::nullopt;
    }
}

int64_t wholeLots(int64_t quantity, int64_t lot) {
    return lot > 0 ? quantity / lot * lot : quantity;
}

// Counts the characters after the point in the value's text, so trailing zeros count if toString
// keeps them.
int fractionDigits(const Decimal& value) {
    const std::string text = value.toString();
    const size_t point = text.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

// More lenient than parseQuantity because it reads broker replies: a fraction is cut toward zero,
// so "1250.75" gives 1250, and a negative number is kept. Values beyond 9.0e15 in size give
// nothing, which keeps the cast exact.
std::optional<int64_t> replyInteger(std::string_view text) {
    const Decimal value = Decimal::fromString(text);
    if (value.isNaN()) return std::nullopt;
    const Decimal whole = value.rounded(0, Decimal::RoundingMode::TowardZero);
    const double d = whole.toDouble();
    if (std::fabs(d) > 9.0e15) return std::nullopt;
    return static_cast<int64_t>(d);
}

}  // namespace kq::TradeOrderTicketNumbers
