#include <gtest/gtest.h>

#include "QuoteTextEnvironment.h"
#include "marketdata/model/records/DayBarData.h"
#include "marketdata/model/records/DayBarDiao.h"
#include "marketdata/model/records/ItemFJ_Rec.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/model/records/MinuteBarData.h"
#include "marketdata/model/records/MinuteRec.h"
#include "marketdata/model/records/TradeTick.h"
#include "marketdata/model/records/VQMinutesData.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"
#include "support/TestSupport.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

using test::fromHex;

// Pushed tick TTFRAME_DATA_TRADETICK, 33 bytes.
const Bytes kFrameTick = fromHex(
    "bb d7 34 01"                        // date 20240315
    "cd 42"                              // frame time 17101 → 93002
    "45 30 30 37 30 30 00 00 00 00 00"   // code "E00700"
    "20"                                 // type blank
    "00 00 48 41"                        // price 12.5
    "e8 03 00 00"                        // quantity 1000 (int32)
    "00 50 43 46"                        // amount 12500
    "ff ff"                              // tick id 65535
    "ff");                               // side 0xFF → -1

// TTFRAME_DATA_TRADETICK_EXT, 35 bytes: a code filling its 11 bytes without a terminator, and a broker.
const Bytes kFrameTickExt = fromHex(
    "bb d7 34 01"                        // date 20240315
    "cc 42"                              // frame time 17100 → 93000
    "45 30 30 37 30 30 31 32 33 34 35"   // code "E0070012345", no terminator
    "55"                                 // type 'U'
    "00 00 48 41"                        // price 12.5
    "e8 03 00 00"                        // quantity 1000
    "00 50 43 46"                        // amount 12500
    "07 00"                              // tick id 7
    "01"                                 // side 1
    "34 12");                            // broker 0x1234 = 4660

// TTFRAME_DATA_TRADETICK2_EXT, 20 bytes.
const Bytes kFrameTick2Ext = fromHex(
    "cc 42"                              // frame time 17100 → 93000
    "55"                                 // type 'U'
    "00 00 48 41"                        // price 12.5
    "e8 03 00 00"                        // quantity 1000
    "00 50 43 46"                        // amount 12500
    "07 00"                              // tick id 7
    "01"                                 // side 1
    "34 12");                            // broker 4660

// The stored tick TRADETICK, which the history reply's TradeTick shares, 22 bytes.
const Bytes kStoredTick = fromHex(
    "44"                                 // type 'D'
    "cd 42"                              // frame time 17101
    "ef be"                              // key 0xBEEF
    "00 00 48 41"                        // price 12.5
    "00 00 7a 44"                        // quantity 1000.0 (float)
    "00 50 43 46"                        // amount 12500
    "ff ff"                              // tick id 65535
    "ff"                                 // side -1
    "34 12");                            // broker 4660

// Day bar of replies 10009 and 10037, 28 bytes.
const Bytes kDayBar = fromHex(
    "bb d7 34 01"                        // date 20240315
    "00 00 40 41"                        // open 12
    "00 00 50 41"                        // high 13
    "00 00 18 41"                        // low 9.5
    "00 00 48 41"                        // close 12.5
    "00 00 7a 44"                        // volume 1000
    "00 50 43 46");                      // amount 12500

// Day bar of reply 11003, 36 bytes: share and turnover are doubles a float cannot hold.
const Bytes kChartDayBar = fromHex(
    "bb d7 34 01"                        // date 20240315
    "00 00 40 41"                        // open 12
    "00 00 50 41"                        // high 13
    "00 00 18 41"                        // low 9.5
    "00 00 48 41"                        // close 12.5
    "00 00 80 54 34 6f 9d 41"            // share 123456789.125
    "00 00 54 b7 80 65 02 42");          // turnover 9876543210.5

// Minute-history element, 26 bytes.
const Bytes kMinuteElement = fromHex(
    "cc 42"                              // time 17100, kept raw
    "00 00 40 41"                        // open 12
    "00 00 50 41"                        // high 13
    "00 00 18 41"                        // low 9.5
    "00 00 48 41"                        // close 12.5
    "e8 03 00 00"                        // volume 1000 (int32)
    "00 50 43 46");                      // amount 12500

// N-minute bar of replies 10010 and 10011, 32 bytes.
const Bytes kMinuteBar = fromHex(
    "bb d7 34 01"                        // date 20240315
    "a2 03 00 00"                        // time 930, as sent
    "00 00 40 41 00 00 50 41 00 00 18 41 00 00 48 41"  // open 12, high 13, low 9.5, close 12.5
    "00 00 7a 44"                        // share 1000
    "00 50 43 46");                      // turnover 12500

// One-minute bar of reply 11031, 34 bytes.
const Bytes kMinuteRec = fromHex(
    "ff ff"                              // time 65535, zero-extended
    "00 00 40 41 00 00 50 41 00 00 18 41 00 00 48 41"  // open 12, high 13, low 9.5, close 12.5
    "9a 99 99 99 99 99 b9 3f"            // share 0.1 (double)
    "00 00 00 20 5f a0 02 42");          // turnover 1e10 (double)

// Price level of reply 11029, 20 bytes.
const Bytes kPriceLevel = fromHex(
    "00 00 48 41"                        // price 12.5
    "00 00 c8 42"                        // unknow 100
    "00 00 20 40"                        // inside 2.5
    "00 00 18 41"                        // outside 9.5
    "94 0f 00 00");                      // tick count 3988 (int32)

TEST(BarTickRecordsTest, PushedTickReadsEveryField) {
    ASSERT_EQ(kFrameTick.size(), ItemTradeTick::kFrameTradeTickSize);
    const auto tick = ItemTradeTick::objectWithTTFRAME_DATA_TRADETICK(kFrameTick);
    ASSERT_TRUE(tick);
    EXPECT_EQ(tick->date(), 20240315);
    EXPECT_EQ(tick->time(), 93002);
    EXPECT_EQ(tick->itemCode(), "E00700");
    EXPECT_EQ(tick->type(), ' ');
    EXPECT_EQ(tick->price(), 12.5f);
    EXPECT_EQ(tick->shares(), 1000.0);
    EXPECT_EQ(tick->turnover(), 12500.0);
    EXPECT_EQ(tick->tickId(), 65535);
    EXPECT_EQ(tick->inOutFlag(), ItemTradeTick::kOuter);
    EXPECT_EQ(tick->wBrokerNo(), 0);
}

TEST(BarTickRecordsTest, PushedTickExtTakesWholeCodeFieldAndBroker) {
    ASSERT_EQ(kFrameTickExt.size(), ItemTradeTick::kFrameTradeTickExtSize);
    const auto tick = ItemTradeTick::objectWithTTFRAME_DATA_TRADETICK_EXT(kFrameTickExt);
    ASSERT_TRUE(tick);
    // The code fills its field: it ends there, and the type byte behind it stays the type.
    EXPECT_EQ(tick->itemCode(), "E0070012345");
    EXPECT_EQ(tick->type(), 'U');
    EXPECT_EQ(tick->time(), 93000);
    EXPECT_EQ(tick->tickId(), 7);
    EXPECT_EQ(tick->inOutFlag(), ItemTradeTick::kInner);
    EXPECT_EQ(tick->wBrokerNo(), 4660);
}

TEST(BarTickRecordsTest, TodayTickElementLeavesDateAndCodeToCaller) {
    const auto tick = ItemTradeTick::objectWithTTFRAME_DATA_TRADETICK2_EXT(kFrameTick2Ext);
    ASSERT_TRUE(tick);
    EXPECT_EQ(tick->date(), 0);
    EXPECT_FALSE(tick->itemCode());
    EXPECT_EQ(tick->time(), 93000);
    EXPECT_EQ(tick->type(), 'U');
    EXPECT_EQ(tick->price(), 12.5f);
    EXPECT_EQ(tick->shares(), 1000.0);
    EXPECT_EQ(tick->turnover(), 12500.0);
    EXPECT_EQ(tick->tickId(), 7);
    EXPECT_EQ(tick->inOutFlag(), 1);
    EXPECT_EQ(tick->wBrokerNo(), 4660);
}

TEST(BarTickRecordsTest, StoredTickAndHistoryTickShareOneLayout) {
    const auto stored = ItemTradeTick::objectWithTRADETICK(kStoredTick);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->type(), 'D');
    EXPECT_EQ(stored->time(), 93002);
    EXPECT_EQ(stored->price(), 12.5f);
    EXPECT_EQ(stored->shares(), 1000.0);
    EXPECT_EQ(stored->turnover(), 12500.0);
    EXPECT_EQ(stored->tickId(), 65535);
    EXPECT_EQ(stored->inOutFlag(), -1);
    EXPECT_EQ(stored->wBrokerNo(), 4660);

    // The history tick keeps the raw frame time and the key the stored tick skips.
    const auto history = TradeTick::objectWithData(kStoredTick);
    ASSERT_TRUE(history);
    EXPECT_EQ(history->byType(), 'D');
    EXPECT_EQ(history->tickTime(), 17101);
    EXPECT_EQ(history->key(), 0xBEEF);
    EXPECT_EQ(history->price(), 12.5f);
    EXPECT_EQ(history->shares(), 1000.0f);
    EXPECT_EQ(history->turnover(), 12500.0f);
    EXPECT_EQ(history->tickID(), 65535);
    EXPECT_EQ(history->inoutFlag(), -1);
    EXPECT_EQ(history->brokerNo(), 4660);
}

TEST(BarTickRecordsTest, FrameTimesBecomeHHmmssWithEvenSeconds) {
    struct Case {
        uint16_t frameTime;
        int32_t hhmmss;
    };
    const std::vector<Case> cases = {
        {0, 0}, {1, 2}, {17100, 93000}, {17101, 93002}, {30600, 170000},
        // The hours are not limited: 36 h 24 min 30 s.
        {65535, 362430},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frameTime);
        // The element with its first two bytes (the frame time, little-endian) replaced.
        Bytes element = kFrameTick2Ext;
        element[0] = static_cast<uint8_t>(c.frameTime & 0xFF);
        element[1] = static_cast<uint8_t>(c.frameTime >> 8);
        const auto tick = ItemTradeTick::objectWithTTFRAME_DATA_TRADETICK2_EXT(element);
        ASSERT_TRUE(tick);
        EXPECT_EQ(tick->time(), c.hhmmss);
    }
}

TEST(BarTickRecordsTest, SideByteIsSignExtended) {
    struct Case {
        uint8_t side;
        int16_t inOutFlag;
    };
    const std::vector<Case> cases = {{0xFF, -1}, {0x01, 1}, {0x00, 0}, {0x80, -128}, {0x12, 0x12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.side));
        Bytes pushed = kFrameTick;
        pushed[32] = c.side;
        Bytes stored = kStoredTick;
        stored[19] = c.side;
        EXPECT_EQ(ItemTradeTick::objectWithTTFRAME_DATA_TRADETICK(pushed)->inOutFlag(), c.inOutFlag);
        EXPECT_EQ(ItemTradeTick::objectWithTRADETICK(stored)->inOutFlag(), c.inOutFlag);
        EXPECT_EQ(TradeTick::objectWithData(stored)->inoutFlag(), c.inOutFlag);
    }
}

TEST(BarTickRecordsTest, CodeFieldThatIsNotUtf8LeavesCodeAbsent) {
    Bytes pushed = kFrameTick;
    pushed[7] = 0xFF;  // second byte of the code
    const auto tick = ItemTradeTick::objectWithTTFRAME_DATA_TRADETICK(pushed);
    ASSERT_TRUE(tick);
    EXPECT_FALSE(tick->itemCode());
    EXPECT_EQ(tick->price(), 12.5f);
}

TEST(BarTickRecordsTest, TickContinuityWrapsAt65536) {
    struct Case {
        const char* name;
        int32_t heldTime, heldId, nextTime, nextId;
        bool continues;
    };
    const std::vector<Case> cases = {
        {"same time, next id", 93000, 5, 93000, 6, true},
        {"later time, next id", 93000, 5, 93002, 6, true},
        {"two seconds earlier", 93002, 5, 93000, 6, false},
        {"earlier even with a wrapping id", 93002, 65535, 93000, 0, false},
        {"65535 then 0", 93000, 65535, 93002, 0, true},
        {"65535 then 65536 is no tick id", 93000, 65535, 93002, 65536, false},
        {"same id", 93000, 5, 93000, 5, false},
        {"gap", 93000, 5, 93000, 7, false},
        {"0 after 0", 93000, 0, 93000, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ItemTradeTick held;
        held.setTime(c.heldTime);
        held.setTickId(c.heldId);
        ItemTradeTick next;
        next.setTime(c.nextTime);
        next.setTickId(c.nextId);
        EXPECT_EQ(held.compareWithTick(next), c.continues);
    }
}

TEST(BarTickRecordsTest, TickStandsInForABar) {
    const auto tick = ItemTradeTick::objectWithTTFRAME_DATA_TRADETICK(kFrameTick);
    ASSERT_TRUE(tick);
    tick->setShares(1234567.5);
    tick->setTurnover(98765.25);
    const DayBarDiao& bar = *tick;
    EXPECT_EQ(bar.open(), 12.5f);
    EXPECT_EQ(bar.high(), 12.5f);
    EXPECT_EQ(bar.low(), 12.5f);
    EXPECT_EQ(bar.close(), 12.5f);
    EXPECT_EQ(bar.share(), 1234567.5);
    EXPECT_EQ(bar.volume(), 1234567.5f);
    EXPECT_EQ(bar.amount(), 98765.25f);
}

TEST(BarTickRecordsTest, DayBarFromRecordArchiveAndCopy) {
    const auto bar = DayBarData::objectWithData(kDayBar);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->date(), 20240315);
    EXPECT_EQ(bar->open(), 12.0f);
    EXPECT_EQ(bar->high(), 13.0f);
    EXPECT_EQ(bar->low(), 9.5f);
    EXPECT_EQ(bar->close(), 12.5f);
    EXPECT_EQ(bar->share(), 1000.0);
    EXPECT_EQ(bar->turnover(), 12500.0);

    // Values that a float cannot hold show that share and turnover are archived as doubles.
    bar->setShare(123456789.125);
    bar->setTurnover(9876543210.5);
    Error error;
    const Bytes archive = KeyedArchiver::archivedDataWithRootObject(*bar, &error);
    ASSERT_FALSE(archive.empty()) << error.description;
    const auto coder = KeyedUnarchiver::fromData(archive);
    ASSERT_TRUE(coder);
    EXPECT_EQ(coder->className(), "DayBarData");
    for (const char* key : {"date", "open", "high", "low", "close", "share", "turnover"}) {
        EXPECT_TRUE(coder->containsKey(key)) << key;
    }
    const auto back = KeyedUnarchiver::unarchiveObjectWithData<DayBarData>(archive);
    ASSERT_TRUE(back);
    const auto copy = bar->copy();
    ASSERT_NE(copy.get(), bar.get());
    for (const auto& other : {back, copy, bar->mutableCopy()}) {
        EXPECT_EQ(other->date(), 20240315);
        EXPECT_EQ(other->open(), 12.0f);
        EXPECT_EQ(other->high(), 13.0f);
        EXPECT_EQ(other->low(), 9.5f);
        EXPECT_EQ(other->close(), 12.5f);
        EXPECT_EQ(other->share(), 123456789.125);
        EXPECT_EQ(other->turnover(), 9876543210.5);
    }
}

TEST(BarTickRecordsTest, DayHistoryRecordIntoChartBar) {
    ASSERT_EQ(kChartDayBar.size(), DayBarDiao::kRecordSize);
    const auto bar = DayBarDiao::objectWithData(kChartDayBar);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->date(), 20240315);
    EXPECT_EQ(bar->time(), 0);
    EXPECT_EQ(bar->open(), 12.0f);
    EXPECT_EQ(bar->high(), 13.0f);
    EXPECT_EQ(bar->low(), 9.5f);
    EXPECT_EQ(bar->close(), 12.5f);
    EXPECT_EQ(bar->share(), 123456789.125);
    EXPECT_EQ(bar->turnover(), 9876543210.5);
    EXPECT_EQ(bar->avgPrice(), 0.0f);
}

TEST(BarTickRecordsTest, MinuteHistoryElementIntoChartBarAndDayBar) {
    const auto chartBar = DayBarDiao::objectWithStruct(kMinuteElement);
    ASSERT_TRUE(chartBar);
    EXPECT_EQ(chartBar->time(), 17100);
    EXPECT_EQ(chartBar->date(), 0);
    EXPECT_EQ(chartBar->open(), 12.0f);
    EXPECT_EQ(chartBar->high(), 13.0f);
    EXPECT_EQ(chartBar->low(), 9.5f);
    EXPECT_EQ(chartBar->close(), 12.5f);
    EXPECT_EQ(chartBar->share(), 1000.0);
    EXPECT_EQ(chartBar->turnover(), 12500.0);

    const auto dayBar = DayBarData::objectWithStruct(kMinuteElement);
    ASSERT_TRUE(dayBar);
    EXPECT_EQ(dayBar->date(), 0);
    EXPECT_EQ(dayBar->open(), 12.0f);
    EXPECT_EQ(dayBar->close(), 12.5f);
    EXPECT_EQ(dayBar->share(), 1000.0);
    EXPECT_EQ(dayBar->turnover(), 12500.0);
}

TEST(BarTickRecordsTest, ChartBarFromDayBarAndItsCopy) {
    const auto dayBar = DayBarData::objectWithData(kDayBar);
    const auto chartBar = DayBarDiao::objectWithBarData(*dayBar);
    ASSERT_TRUE(chartBar);
    EXPECT_EQ(chartBar->date(), 20240315);
    EXPECT_EQ(chartBar->time(), 0);
    EXPECT_EQ(chartBar->open(), 12.0f);
    EXPECT_EQ(chartBar->high(), 13.0f);
    EXPECT_EQ(chartBar->low(), 9.5f);
    EXPECT_EQ(chartBar->close(), 12.5f);
    EXPECT_EQ(chartBar->share(), 1000.0);
    EXPECT_EQ(chartBar->turnover(), 12500.0);

    chartBar->setTime(93000);
    chartBar->setAvgPrice(11.75f);
    chartBar->setAvg(11.5f);
    const auto copy = chartBar->copy();
    ASSERT_NE(copy.get(), chartBar.get());
    EXPECT_EQ(copy->time(), 93000);
    EXPECT_EQ(copy->date(), 20240315);
    EXPECT_EQ(copy->close(), 12.5f);
    EXPECT_EQ(copy->turnover(), 12500.0);
    // The chart recomputes averages: the copy does not carry them.
    EXPECT_EQ(copy->avgPrice(), 0.0f);
    EXPECT_EQ(copy->avg(), 0.0f);
}

TEST(BarTickRecordsTest, MinuteBarsAndPriceLevel) {
    const auto bar = MinuteBarData::objectWithData(kMinuteBar);
    EXPECT_EQ(bar->date(), 20240315);
    EXPECT_EQ(bar->time(), 930);
    EXPECT_EQ(bar->open(), 12.0f);
    EXPECT_EQ(bar->high(), 13.0f);
    EXPECT_EQ(bar->low(), 9.5f);
    EXPECT_EQ(bar->close(), 12.5f);
    EXPECT_EQ(bar->share(), 1000.0f);
    EXPECT_EQ(bar->turnover(), 12500.0f);

    const auto rec = MinuteRec::objectWithData(kMinuteRec);
    EXPECT_EQ(rec->time(), 65535);
    EXPECT_EQ(rec->open(), 12.0f);
    EXPECT_EQ(rec->close(), 12.5f);
    // The doubles are rounded to float.
    EXPECT_EQ(rec->share(), 0.1f);
    EXPECT_EQ(rec->turnover(), 1e10f);

    const auto level = ItemFJ_Rec::objectWithData(kPriceLevel);
    EXPECT_EQ(level->price(), 12.5f);
    EXPECT_EQ(level->unknow(), 100.0f);
    EXPECT_EQ(level->inside(), 2.5f);
    EXPECT_EQ(level->outside(), 9.5f);
    EXPECT_EQ(level->tickCount(), 3988.0f);
}

TEST(BarTickRecordsTest, ShortDataGivesZerosForWhatIsMissing) {
    // Date and open complete, then the first two bytes of high (zeros in the fixture): the rest reads 0.
    const auto bar = DayBarData::objectWithData(ByteView(kDayBar).first(10));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->date(), 20240315);
    EXPECT_EQ(bar->open(), 12.0f);
    EXPECT_EQ(bar->high(), 0.0f);
    EXPECT_EQ(bar->close(), 0.0f);
    EXPECT_EQ(bar->turnover(), 0.0);

    // A partial field keeps the bytes that came: the low byte of the time.
    const auto rec = MinuteRec::objectWithData(ByteView(kMinuteRec).first(1));
    EXPECT_EQ(rec->time(), 0xFF);
    EXPECT_EQ(rec->open(), 0.0f);

    const auto empty = TradeTick::objectWithData({});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->tickID(), 0);
    EXPECT_EQ(empty->brokerNo(), 0);
}

// Every prefix of every fixture, and the fixture with bytes after it: the record-pointer factories answer null
// exactly when the record is incomplete, the objectWithData factories always answer. Run under the sanitizers
// this also proves that nothing reads past the data.
TEST(BarTickRecordsTest, TruncationSweep) {
    struct Factory {
        const char* name;
        const Bytes* fixture;
        bool needsWholeRecord;
        std::function<bool(ByteView)> make;  // whether an object came back
    };
    const std::vector<Factory> factories = {
        {"TRADETICK", &kStoredTick, true, [](ByteView d) { return !!ItemTradeTick::objectWithTRADETICK(d); }},
        {"TTFRAME_DATA_TRADETICK", &kFrameTick, true,
         [](ByteView d) { return !!ItemTradeTick::objectWithTTFRAME_DATA_TRADETICK(d); }},
        {"TTFRAME_DATA_TRADETICK_EXT", &kFrameTickExt, true,
         [](ByteView d) { return !!ItemTradeTick::objectWithTTFRAME_DATA_TRADETICK_EXT(d); }},
        {"TTFRAME_DATA_TRADETICK2_EXT", &kFrameTick2Ext, true,
         [](ByteView d) { return !!ItemTradeTick::objectWithTTFRAME_DATA_TRADETICK2_EXT(d); }},
        {"DayBarDiao", &kChartDayBar, true, [](ByteView d) { return !!DayBarDiao::objectWithData(d); }},
        {"DayBarDiao struct", &kMinuteElement, true, [](ByteView d) { return !!DayBarDiao::objectWithStruct(d); }},
        {"DayBarData struct", &kMinuteElement, true, [](ByteView d) { return !!DayBarData::objectWithStruct(d); }},
        {"DayBarData", &kDayBar, false, [](ByteView d) { return !!DayBarData::objectWithData(d); }},
        {"MinuteBarData", &kMinuteBar, false, [](ByteView d) { return !!MinuteBarData::objectWithData(d); }},
        {"MinuteRec", &kMinuteRec, false, [](ByteView d) { return !!MinuteRec::objectWithData(d); }},
        {"TradeTick", &kStoredTick, false, [](ByteView d) { return !!TradeTick::objectWithData(d); }},
        {"ItemFJ_Rec", &kPriceLevel, false, [](ByteView d) { return !!ItemFJ_Rec::objectWithData(d); }},
    };
    for (const auto& factory : factories) {
        SCOPED_TRACE(factory.name);
        const Bytes& fixture = *factory.fixture;
        for (size_t length = 0; length <= fixture.size(); ++length) {
            // A copy of exactly `length` bytes, so that a read past it is a read past the allocation.
            const Bytes prefix(fixture.begin(), fixture.begin() + static_cast<std::ptrdiff_t>(length));
            const bool complete = length == fixture.size();
            EXPECT_EQ(factory.make(prefix), complete || !factory.needsWholeRecord) << "length " << length;
        }
        Bytes longer = fixture;
        longer.insert(longer.end(), {0x7f, 0x7f, 0x7f});
        EXPECT_TRUE(factory.make(longer));
    }
}

TEST(BarTickRecordsTest, DescriptionsAreLocaleFree) {
    VQMinutesData point;
    point.setDate(20240315);
    point.setTime(93000);
    point.setPrice(12.345f);  // 12.3450002…: the float's own value decides the rounding
    point.setAvg(12.5f);
    point.setVolume(1000);
    point.setAmount(12500.125f);  // an exact tie, broken to even as the C library does
    const auto tick = ItemTradeTick::objectWithTTFRAME_DATA_TRADETICK(kFrameTick);
    ItemTradeTick codeless;
    codeless.setPrice(9.5f);
    const auto bar = DayBarData::objectWithData(kDayBar);

    for (const bool comma : {false, true}) {
        SCOPED_TRACE(comma ? "comma locale" : "C locale");
        std::unique_ptr<test::ScopedCommaLocale> locale;
        if (comma) {
            locale = std::make_unique<test::ScopedCommaLocale>();
        }
        EXPECT_EQ(point.description(), "20240315 93000 12.35 12.50 1000.00 12500.12");
        EXPECT_EQ(tick->description(), "code:E00700 date:20240315 time:93002, tickID:65535 price:12.50");
        EXPECT_EQ(codeless.description(), "code:(null) date:0 time:0, tickID:0 price:9.50");
        EXPECT_EQ(bar->description(), "20240315 12.00 13.00 9.50 12.50 1000.00 12500.00 ");
    }
}

}  // namespace
}  // namespace kq
