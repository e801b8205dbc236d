/*
 * Checks the number handling behind an order ticket: parsing typed prices and quantities, stepping
 * them, reading quotes, lots and sellable holdings, and refusing repeated orders. Most tests walk
 * a table of inputs and expected results and name the current row in the failure trace; the checks
 * inside those loops mostly use EXPECT, so one bad row does not hide the rows after it. Prices
 * travel as Decimal and are often compared as text, which checks the written form as well as the
 * value. An empty optional stands for "no answer" and is kept distinct from zero throughout. The
 * tests share no mutable state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "features/trade/core/TradeOrderTicketChecks.h"
#include "features/trade/core/TradeOrderTicketHoldings.h"
#include "features/trade/core/TradeOrderTicketNumbers.h"
#include "features/trade/core/TradeOrderTicketQuote.h"
#include "features/trade/core/TradeOrderTicketRepeatGuard.h"
#include "marketdata/reference/StockMasterFile.h"
#include "support/QuietPort.h"
#include "support/TestSupport.h"

#include <cmath>
#include <fstream>
#include <optional>
#include <string>

namespace kq::test {
namespace {

namespace TON = TradeOrderTicketNumbers;

// Prices start as text so that a value such as 4.965 never passes through a binary float on its
// way into a test.
Decimal number(const char* text) {
    return Decimal::fromString(text);
}

// Both parsers read the same text but have different limits. A price may have four decimals and
// reach 999999999; a quantity takes no decimal point, not even in "5.", and may have twelve
// digits. So 1000000000 is refused as a price yet accepted as a quantity, and thirteen digits are
// refused by both.
TEST(TradeOrderTicketNumbers, FieldsAcceptOnlyPlainNumbers) {
    struct Row {
        std::string text;
        std::optional<std::string> price;
        std::optional<int64_t> quantity;
    };
    // Far more digits than 64 bits can hold: the parser has to refuse such text rather than
    // overflow or clamp it.
    const std::string digits300(300, '9');
    const Row rows[] = {
        {"12", "12", 12},
        {"12.5", "12.5", std::nullopt},
        {"0.0005", "0.0005", std::nullopt},
        {".5", "0.5", std::nullopt},
        {"5.", "5", std::nullopt},
        {"0", "0", 0},
        {"0.00001", std::nullopt, std::nullopt},
        {"1e9", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"-0", std::nullopt, std::nullopt},
        {"-5", std::nullopt, std::nullopt},
        {"+5", std::nullopt, std::nullopt},
        {" 5", std::nullopt, std::nullopt},
        {"5 ", std::nullopt, std::nullopt},
        {"1 000", std::nullopt, std::nullopt},
        {"1,000", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {".", std::nullopt, std::nullopt},
        {"1.2.3", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {digits300, std::nullopt, std::nullopt},
        {"999999999", "999999999", 999999999},
        {"1000000000", std::nullopt, 1000000000},
        {"999999999999", std::nullopt, 999999999999},
        {"9999999999999", std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        // Twenty characters are enough to recognise a row and keep the 300-digit one from flooding
        // the failure output.
        SCOPED_TRACE("\"" + row.text.substr(0, 20) + "\"");
        const auto price = TON::parsePrice(row.text);
        // Comparing the text pins the normal form too: ".5" has to come back as "0.5" and "5." as
        // "5".
        EXPECT_EQ(price ? std::optional(price->toString()) : std::nullopt, row.price);
        EXPECT_EQ(TON::parseQuantity(row.text), row.quantity);
    }
}

// A price on a band boundary belongs to the band above it, so the step depends on the starting
// price and not on the direction. The result is not snapped to the new band's grid: 4999 goes up
// by 2 to 5001, although the step from 5000 on is 5. No next price is given when the move would
// reach zero or below, or when the table has no step for the price.
TEST(TradeOrderTicketNumbers, StepsUseTheBandBeforeTheStep) {
    struct Row {
        const TON::StepTable& table;
        const char* price;
        bool up;
        std::optional<std::string> next;
    };
    const auto& a = TON::hongKongTableA();
    const auto& b = TON::hongKongTableB();
    const auto& extra = TON::extraMarketTable();
    const Row rows[] = {
        {a, "9.99", true, "10"},      // up across the boundary with the lower band's step
        {a, "10", false, "9.98"},     // down from the boundary with the upper band's step
        {a, "0.25", false, "0.245"},  // 0.25 is in the 0.005 band
        {a, "0.249", true, "0.25"},
        {a, "4999", true, "5001"},
        {a, "5000", false, "4995"},
        {a, "0.001", false, std::nullopt},  // would reach zero
        {b, "0.999", true, "1"},
        {b, "1", false, "0.998"},
        {b, "0.005", true, std::nullopt},  // the table has no step below 0.01
        {extra, "0.999", true, "1"},
        {extra, "1", true, "1.01"},
        {extra, "0.0005", false, std::nullopt},
        {TON::usTable(), "0.9999", true, "1"},
        {TON::usTable(), "1", false, "0.99"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.price) + (row.up ? " up" : " down"));
        const auto next = TON::stepPrice(row.table, number(row.price), row.up);
        EXPECT_EQ(next ? std::optional(next->toString()) : std::nullopt, row.next);
    }
}

// Divisibility has to be decided on whole ten-thousandths: 4.965 is 49650 units, and a step of 100
// units leaves 50, so it is off the grid. Binary floats would fail here, since 0.3 / 0.1 comes out
// just below 3. A fifth decimal, as in 5.00001, must count as off the grid instead of being
// rounded away. A zero step puts no price on the grid, while a zero price is on the grid of 0.01.
TEST(TradeOrderTicketNumbers, GridTestIsExactOnTenThousandths) {
    struct Row {
        const char* price;
        const char* step;
        bool onGrid;
    };
    const Row rows[] = {
        {"4.96", "0.01", true},     {"4.965", "0.01", false},   {"0.245", "0.005", true},
        {"0.2451", "0.005", false}, {"10.02", "0.02", true},    {"10.03", "0.02", false},
        {"9.99", "0.01", true},     {"1.0001", "0.0001", true}, {"5", "0", false},
        {"5.00001", "0.01", false}, {"0.3", "0.1", true},       {"4999", "2", false},
        {"5000", "5", true},        {"0", "0.01", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.price) + " / " + row.step);
        EXPECT_EQ(TON::isOnStepGrid(number(row.price), number(row.step)), row.onGrid);
    }
}

TEST(TradeOrderTicketNumbers, StepTablesByCode) {
    // Stands in for the reference data that maps a code to its step table. E99999 gets no entry,
    // which exercises the fallback.
    const auto lookup = [](std::string_view code) -> std::optional<std::string> {
        if (code == "E00700") return "01";
        if (code == "E12345") return "03";
        if (code == "E47001") return "05";
        return std::nullopt;
    };
    struct Row {
        const char* code;
        bool extra;
        const char* price;
        std::string step;
    };
    // At a price of 15 the first, second and fourth rows differ only in what the lookup returned,
    // giving 0.02, 0.05 and, for the code it does not know, 0.01.
    const Row rows[] = {
        {"E00700", false, "15", "0.02"},   {"E12345", false, "15", "0.05"},
        {"E47001", false, "0.5", "0.001"}, {"E99999", false, "15", "0.01"},
        {"B600000", false, "15", "0.01"},  {"B900901", false, "1.5", "0.001"},
        {"NAAPL", false, "0.5", "0.0001"}, {"NAAPL", false, "150", "0.01"},
        {"ABHP", true, "0.5", "0.001"},    {"", false, "1", "0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(
            TON::stepAt(TON::stepTableForCode(row.code, row.extra, lookup), number(row.price)).toString(),
            row.step);
    }
}

// A step adds or subtracts one lot without rounding to a multiple, so 250 goes down to 150. One
// lot is the floor: 150 down would leave 50, so the result is 100.
TEST(TradeOrderTicketNumbers, QuantityStepsByLotAndNeverBelowOne) {
    struct Row {
        int64_t quantity, lot;
        bool up;
        int64_t next;
        // False means the floor stopped the step, even where the quantity changed, as from 150 to
        // 100 or from 0 to 100.
        bool moved;
    };
    const Row rows[] = {
        {100, 100, false, 100, false}, {100, 100, true, 200, true},   {0, 100, true, 100, true},
        {0, 100, false, 100, false},   {150, 100, false, 100, false}, {250, 100, false, 150, true},
        {1, 1, true, 2, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.quantity) + (row.up ? " up" : " down"));
        const auto step = TON::stepQuantity(row.quantity, row.lot, row.up);
        EXPECT_EQ(step.quantity, row.next);
        EXPECT_EQ(step.moved, row.moved);
    }
}

// Index 0 gives one lot whatever the maximum, and a lot of 0 then counts as 1. Indexes 1 to 3 take
// a quarter, a third and a half, cut down to whole lots: a third of 10000 is 3333, which becomes
// 3300. Index 4 takes the full maximum uncut, so an odd 1050 stays 1050. A zero quantity is a real
// answer when the fraction is under one lot (250 with lots of 300); an unknown index, or a maximum
// of zero or less beyond index 0, gives none.
TEST(TradeOrderTicketNumbers, QuantityMenuCutsFractionsToWholeLots) {
    struct Row {
        int index;
        int64_t maximum, lot;
        std::optional<int64_t> quantity;
    };
    const Row rows[] = {
        {0, 0, 100, 100},           {0, 5000, 0, 1},
        {1, 1000, 300, 0},          {1, 10000, 100, 2500},
        {2, 10000, 100, 3300},      {3, 10000, 100, 5000},
        {4, 1050, 100, 1050},       {4, 0, 100, std::nullopt},
        {1, -5, 100, std::nullopt}, {5, 1000, 100, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(TON::quantityForMenuIndex(row.index, row.maximum, row.lot), row.quantity);
    }
    // Rounding is always downwards, and a lot of 0 leaves the quantity as it is instead of
    // dividing by zero.
    EXPECT_EQ(TON::wholeLots(1250, 100), 1200);
    EXPECT_EQ(TON::wholeLots(99, 100), 0);
    EXPECT_EQ(TON::wholeLots(1250, 0), 1250);
}

TEST(TradeOrderTicketNumbers, QuotePricesDropTheFloatsNoise) {
    // The float nearest 4.96 is about 4.96000004, so a plain widening to more digits would show
    // the noise.
    EXPECT_EQ(TradeOrderTicketQuote::fromFloat(4.96f).toString(), "4.96");
    EXPECT_EQ(TradeOrderTicketQuote::fromFloat(0.245f).toString(), "0.245");
    EXPECT_EQ(TradeOrderTicketQuote::fromFloat(0.0f).toString(), "0");
    // The float next to 5.12, as a sum of floats leaves it: the price is 5.12, not 5.1200004.
    EXPECT_EQ(TradeOrderTicketQuote::fromFloat(std::nextafter(5.12f, 6.0f)).toString(), "5.12");
    EXPECT_EQ(TradeOrderTicketQuote::fromFloat(0.0001f).toString(), "0.0001");
    EXPECT_EQ(TradeOrderTicketQuote::fromFloat(9995.5f).toString(), "9995.5");
    // Noise in the seventh digit: the float above 85.6 is 85.600006, whose seven digits read 85.60001.
    for (const float noisy : {std::nextafter(85.6f, 90.0f), std::nextafter(85.6f, 80.0f)}) {
        EXPECT_EQ(TradeOrderTicketQuote::fromFloat(noisy).toString(), "85.6");
    }
    // Prices a step apart stay apart.
    EXPECT_EQ(TradeOrderTicketQuote::fromFloat(85.65f).toString(), "85.65");
    EXPECT_EQ(TradeOrderTicketQuote::fromFloat(0.011f).toString(), "0.011");
    // All seven digits are real here. Cutting every float to six digits would pass the noisy cases
    // above but turn this price into 123.457.
    EXPECT_EQ(TradeOrderTicketQuote::fromFloat(123.4567f).toString(), "123.4567");
    EXPECT_EQ(TradeOrderTicketQuote::fromFloat(-0.05f).toString(), "-0.05");
}

// The last column is the lot. A value outside the signed 64-bit range, such as 1e19 or -1e30, must
// become 0, because converting such a floating-point value to an integer is undefined in C++. 9e18
// still fits, below about 9.22e18, and has to survive exactly.
TEST(TradeOrderTicketNumbers, AStockMasterLotBeyond64BitsIsNoLot) {
    const TempDir folder;
    const auto path = folder / "stock_master.csv";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is read back. Binary mode keeps the \r\n line ends as written on every platform.
    std::ofstream(path, std::ios::binary) << "product_code\r\n"
                                             "LOT1,SG,A,A,A,SGD,1.5,A,100\r\n"
                                             "LOT2,SG,B,B,B,SGD,1.5,A,1e19\r\n"
                                             "LOT3,SG,C,C,C,SGD,1.5,A,-1e30\r\n"
                                             "LOT4,SG,D,D,D,SGD,1.5,A,9e18\r\n";
    StockMasterFile master;
    master.readCSVWithPath(path);
    // The stock master's rows need no quote of the market data.
    const auto port = std::make_shared<test::QuietPort>();
    port->useBrokerMaster(master);
    const std::pair<const char*, int64_t> rows[] = {
        {"LOT1", 100}, {"LOT2", 0}, {"LOT3", 0}, {"LOT4", 9'000'000'000'000'000'000}};
    for (const auto& [code, lot] : rows) {
        const auto quote = tradeOrderTicketQuotes(port)(code, TradeOrderMarket::kSingapore);
        // An unusable lot must not cost the whole quote: LOT2 and LOT3 still need one. ASSERT ends
        // the test here because the next line dereferences the quote.
        ASSERT_TRUE(quote) << code;
        EXPECT_EQ(quote->lot, lot) << code;
    }
}

TEST(TradeOrderTicketNumbers, MaxSellTakesTheFirstHoldingRowOfTheCode) {
    const auto row = [](const char* code, const char* sellable) {
        auto record = std::make_shared<TradeStuctData>();
        record->setStock_code(code);
        // A null argument leaves the field unset, to imitate a holding that arrived without a
        // sellable quantity.
        if (sellable) record->setQty_sellable(sellable);
        return record;
    };
    // The repeated 00700 shows that the first row wins: the answer is 1000, neither 300 nor the
    // sum 1300. The null entry at the end has to be passed over, which the search for the absent
    // 00388 depends on.
    const TradeRecords rows = {row("00005", "400"), row("00700", "1000"), row("00700", "300"),
                               row("00001", nullptr), nullptr};
    EXPECT_EQ(sellableQuantityOf(rows, "00700"), "1000");
    // A holding without a sellable quantity reads as "0", whereas a code that is not held gives no
    // value at all.
    EXPECT_EQ(sellableQuantityOf(rows, "00001"), "0");
    EXPECT_EQ(sellableQuantityOf(rows, "00388"), std::nullopt);
    EXPECT_EQ(sellableQuantityOf({}, "00700"), std::nullopt);
}

TEST(TradeOrderTicketRepeatGuard, WindowCountsFromLastAccepted) {
    using namespace std::chrono_literals;
    auto now = std::chrono::steady_clock::time_point{} + 100s;
    // The guard reads the time through this lambda, which captures now by reference, so advancing
    // the variable moves the guard's clock without any sleeping.
    TradeOrderTicketRepeatGuard guard([&now] { return now; });
    struct Step {
        // Time since the previous step, not since the start: the steps fall at 0, 300, 500, 600,
        // 1099 and 1101 ms.
        std::chrono::milliseconds after;
        bool refused;
    };
    // First accepted; 0.3 s refused; 0.5 s after the first still refused; 0.6 s accepted and a new window.
    const Step steps[] = {{0ms, false},   {300ms, true}, {200ms, true},
                          {100ms, false}, {499ms, true}, {2ms, false}};
    for (const auto& step : steps) {
        now += step.after;
        EXPECT_EQ(guard.refuse(), step.refused) << step.after.count();
    }
    // Refusals add up across windows: two in the first and one in the second.
    EXPECT_EQ(guard.refusedCount(), 3);
}

}  // namespace
}  // namespace kq::test
