/*
 * Checks the bytes that DataRootWriter::dayBars builds for a security's daily history, working on
 * the returned buffer without writing a file. Each test generates the universe from seed 7 and
 * fixes today at Thursday 20261217, so the expected dates can be written out. Bars lie oldest
 * first in 36-byte records, and field picks single values out of them. The tests cover dates and
 * price shape, the volumes of an index, the price step at a share split, and the relative path a
 * security's file gets.
 */
#include "localmarket/DataRootWriter.h"
#include "localmarket/FuturesDesk.h"
#include "localmarket/MarketBreadth.h"
#include "localmarket/SecurityUniverse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace kq::localmarket {
namespace {

// The day-bar file read field by field from its byte table: int32 date at 0, floats open 4, high 8, low 12,
// close 16, doubles share 20 and turnover 28.
template <typename T>
T field(const Bytes& bytes, size_t record, size_t offset) {
    // Copying through memcpy avoids a misaligned read: in record 0 the double at offset 20 does
    // not start on a multiple of 8. Nothing checks the range here, so a caller must first know
    // that the record exists. The close of record 2, for example, starts at byte 2 * 36 + 16 = 88.
    T value{};
    std::memcpy(&value, bytes.data() + record * 36 + offset, sizeof(T));
    return value;
}

TEST(DayBarsFileTest, WeekdaysUpToYesterdayEndingOnThePreviousClose) {
    const SecurityUniverse universe = SecurityUniverse::generate(7);
    ASSERT_FALSE(universe.securities().empty());
    const auto& security = universe.securities().front();
    const Bytes bytes = DataRootWriter::dayBars(security, 20261217);  // a Thursday
    // An assertion rather than an expectation, because every read below relies on this size to
    // stay inside the buffer.
    ASSERT_EQ(bytes.size(), static_cast<size_t>(DataRootWriter::kHistoryDays) * 36);
    const size_t last = DataRootWriter::kHistoryDays - 1;
    EXPECT_EQ(field<int32_t>(bytes, last, 0), 20261216);
    // Counting back from Wednesday the 16th, three records earlier passes Tuesday the 15th and
    // Monday the 14th and lands on Friday the 11th.
    EXPECT_EQ(field<int32_t>(bytes, last - 3, 0), 20261211) << "the weekend is left out";
    // The previous close goes through onGrid first, since the bar is expected to hold the price on
    // the exchange's price grid rather than the raw figure.
    EXPECT_FLOAT_EQ(field<float>(bytes, last, 16),
                    static_cast<float>(SecurityUniverse::onGrid(security.exchange, security.previousClose)));
    for (size_t i = 0; i <= last; ++i) {
        const auto open = field<float>(bytes, i, 4);
        const auto high = field<float>(bytes, i, 8);
        const auto low = field<float>(bytes, i, 12);
        const auto close = field<float>(bytes, i, 16);
        EXPECT_GE(high, std::max(open, close)) << i;
        EXPECT_LE(low, std::min(open, close)) << i;
        EXPECT_GT(field<double>(bytes, i, 20), 0) << i;
        // Strictly rising dates rule out a repeated day as well as a wrong order. The guard keeps
        // i - 1 from wrapping around at the first record.
        if (i > 0) {
            EXPECT_LT(field<int32_t>(bytes, i - 1, 0), field<int32_t>(bytes, i, 0));
        }
    }
    EXPECT_EQ(DataRootWriter::dayBars(security, 20261217), bytes) << "the same walk every time";
}

// An index trades what its constituents trade, on every past day as today, so its volume bars are never
// empty but today's.
TEST(DayBarsFileTest, AnIndexTradesWhatItsConstituentsTrade) {
    SecurityUniverse universe = SecurityUniverse::generate(7);
    constexpr int32_t kToday = 20261217;
    // The universe is extended before find is called, so that the pointer, and the position worked
    // out from it below, belong to the final list.
    FuturesDesk::addTo(universe, kToday);
    const auto* index = universe.find("EHSI");
    ASSERT_TRUE(index);
    const auto members =
        MarketBreadth::constituentsOf(universe, static_cast<size_t>(index - universe.securities().data()));
    ASSERT_GT(members.size(), 5u);
    const Bytes bars = DataRootWriter::dayBars(universe, *index, kToday);
    ASSERT_EQ(bars.size(), static_cast<size_t>(DataRootWriter::kHistoryDays) * 36);
    // The overload without the universe gives the index's own walk. Its close must match exactly,
    // which shows that summing the constituents leaves this price alone.
    EXPECT_EQ(field<float>(bars, 0, 16), field<float>(DataRootWriter::dayBars(*index, kToday), 0, 16));
    // The oldest, middle and latest bars stand for the whole history, which keeps down the number
    // of constituent files built.
    for (const size_t day :
         {size_t{0}, size_t{DataRootWriter::kHistoryDays / 2}, size_t{DataRootWriter::kHistoryDays - 1}}) {
        double shares = 0;
        double turnover = 0;
        for (const size_t member : members) {
            const Bytes own = DataRootWriter::dayBars(universe.securities()[member], kToday);
            shares += field<double>(own, day, 20);
            turnover += field<double>(own, day, 28);
        }
        EXPECT_DOUBLE_EQ(field<double>(bars, day, 20), shares) << day;
        EXPECT_DOUBLE_EQ(field<double>(bars, day, 28), turnover) << day;
    }
    // A stock's bars stay its own.
    const auto& stock = universe.securities()[members.front()];
    EXPECT_EQ(DataRootWriter::dayBars(universe, stock, kToday), DataRootWriter::dayBars(stock, kToday));
}

TEST(DayBarsFileTest, PricesStepWhereTheExRightsEventsTakeEffect) {
    const SecurityUniverse universe = SecurityUniverse::generate(7);
    constexpr int32_t kToday = 20261217;
    for (const char* code : {"B600000", "A000001", "E00001", "E00005", "E00700"}) {
        const auto* security = universe.find(code);
        ASSERT_TRUE(security) << code;
        const Bytes bytes = DataRootWriter::dayBars(*security, kToday);
        for (size_t i = 0; i < static_cast<size_t>(DataRootWriter::kHistoryDays); ++i) {
            EXPECT_GT(field<float>(bytes, i, 12), 0) << code << " " << i;
            const float body = std::max(field<float>(bytes, i, 4), field<float>(bytes, i, 16));
            EXPECT_GE(field<float>(bytes, i, 8), body) << code << " " << i;
        }
    }
    // One share of 00700 became five 75 weekdays ago: the bars up to that day traded at five times the level
    // of the bars after it, and the last bar still meets the previous close.
    const auto* tencent = universe.find("E00700");
    const Bytes bytes = DataRootWriter::dayBars(*tencent, kToday);
    // Record kHistoryDays - n is the bar n weekdays before today, so n = 1 is the last one. The
    // assertion on the date below ties this arithmetic to weekdaysBefore.
    const size_t split = static_cast<size_t>(DataRootWriter::kHistoryDays - 75);
    ASSERT_EQ(field<int32_t>(bytes, split, 0), DataRootWriter::weekdaysBefore(kToday, 75));
    // The close of the split day is set against the next day's open: 500 followed by 100 would
    // give 5. The bounds of 4.5 and 5.5 leave room for an ordinary overnight move.
    const double ratio = field<float>(bytes, split, 16) / field<float>(bytes, split + 1, 4);
    EXPECT_GT(ratio, 4.5);
    EXPECT_LT(ratio, 5.5);
    EXPECT_FLOAT_EQ(field<float>(bytes, DataRootWriter::kHistoryDays - 1, 16),
                    static_cast<float>(SecurityUniverse::onGrid(tencent->exchange, tencent->previousClose)));
    EXPECT_EQ(DataRootWriter::weekdaysBefore(kToday, 1), 20261216);
    // Five weekdays back from Thursday the 17th are the 16th, 15th, 14th, 11th and 10th.
    EXPECT_EQ(DataRootWriter::weekdaysBefore(kToday, 5), 20261210) << "the weekend is left out";
}

TEST(DayBarsFileTest, PathsAsTheTerminalNamesThem) {
    SecurityUniverse::Security security;
    security.code = "B600000";
    security.exchange = SecurityUniverse::Exchange::Shanghai;
    // The code's leading letter gives way to the exchange's two letters, which also name the
    // directory.
    EXPECT_EQ(DataRootWriter::dayBarsPath(security), "Data/History/Day/SH/SH600000.Day");
    security.code = "E00700";
    security.exchange = SecurityUniverse::Exchange::HongKong;
    EXPECT_EQ(DataRootWriter::dayBarsPath(security), "Data/History/Day/HK/HK00700.Day");
}

}  // namespace
}  // namespace kq::localmarket
