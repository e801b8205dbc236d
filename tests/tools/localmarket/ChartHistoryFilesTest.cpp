/*
 * Checks the chart files the local market makes: a day's trade ticks, decoded at their byte
 * offsets, the opening text of the grey-market settings, and the path of a tick file.
 */
#include "localmarket/ChartHistoryFiles.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/SecurityUniverse.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace kq::localmarket {
namespace {

// Read from the byte tables: the head's tag (20 bytes), zero check (float at 20) and count (int32 at 25);
// each 22-byte record from 29: type 0, frame time 1 (two-second units), key 3, price 5, shares 9,
// turnover 13, id 17, flag 19, broker 20.
template <typename T>
T at(const Bytes& bytes, size_t offset) {
    // Fields lie at odd offsets, such as the price at 5 in a record, so the bytes are copied
    // rather than read through a cast pointer. Nothing checks the range: the caller must know the
    // file is long enough.
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

TEST(ChartHistoryFilesTest, TicksWalkTheDaysBarWithinTheSessions) {
    const Bytes file = ChartHistoryFiles::tickFile(20261216, 10.0f, 10.6f, 9.7f, 10.2f, 120000);
    ASSERT_EQ(file.size(), 29u + ChartHistoryFiles::kTicksPerDay * 22u);
    // The string ends at the first zero byte, so the tag must be followed by one.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data())), "tradetick");
    EXPECT_EQ(at<float>(file, 20), 0.0f);
    EXPECT_EQ(at<int32_t>(file, 25), ChartHistoryFiles::kTicksPerDay);
    const auto record = [](int i) { return 29u + static_cast<size_t>(i) * 22u; };
    const int last = ChartHistoryFiles::kTicksPerDay - 1;
    // 09:30 is 34200 seconds and is stored as 17100. Halving keeps a whole day, 86400 seconds,
    // within 16 bits.
    EXPECT_EQ(at<uint16_t>(file, record(0) + 1), (9 * 3600 + 30 * 60) / 2) << "09:30";
    EXPECT_EQ(at<uint16_t>(file, record(last) + 1), (15 * 3600 + 59 * 60) / 2) << "the last minute";
    EXPECT_FLOAT_EQ(at<float>(file, record(0) + 5), 10.0f) << "opens at the open";
    EXPECT_FLOAT_EQ(at<float>(file, record(last) + 5), 10.2f) << "closes at the close";
    double shares = 0;
    for (int i = 0; i <= last; ++i) {
        const float price = at<float>(file, record(i) + 5);
        EXPECT_GE(price, 9.7f - 1e-4f) << i;
        EXPECT_LE(price, 10.6f + 1e-4f) << i;
        const uint16_t time = at<uint16_t>(file, record(i) + 1);
        // 12:00 is 21600 and 13:00 is 23400 in two-second units; a trade at exactly 13:00 is
        // allowed.
        EXPECT_FALSE(time >= 12 * 1800 && time < 13 * 1800) << "no trade at lunch: " << i;
        shares += at<float>(file, record(i) + 9);
    }
    // The ticks' shares must add up to the whole volume, with nothing lost in dividing it.
    EXPECT_DOUBLE_EQ(shares, 120000) << "the day's volume";
}

TEST(ChartHistoryFilesTest, GreyMarketDayIsTodayAndFilesLieWhereAsked) {
    EXPECT_TRUE(ChartHistoryFiles::darkPoolIni(20261218).starts_with(
        "[DARKPOOL]\r\nDATE=20261218\r\nOPENTIME=1615\r\nCLOSETIME=1830\r\nITEM1=E08017\r\n"));
    SecurityUniverse::Security security;
    security.code = "E00700";
    // generic_string gives forward slashes on every platform, so one expected text serves them
    // all.
    EXPECT_EQ(ChartHistoryFiles::tickFilePath(security, 20261216).generic_string(),
              "Data/History/tradetick/hk/20261216/hk00700.ht");
}

}  // namespace
}  // namespace kq::localmarket
