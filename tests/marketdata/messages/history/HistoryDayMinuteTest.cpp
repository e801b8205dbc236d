#include <gtest/gtest.h>

#include "fixtures/HistoryFixtures.h"
#include "marketdata/messages/history/VEZItemHisDataDayRequest.h"
#include "marketdata/messages/history/VEZItemHisDataDayResponse.h"
#include "marketdata/messages/history/VEZItemHisDataMinuteRequest.h"
#include "marketdata/messages/history/VEZItemHisDataMinuteResponse.h"
#include "marketdata/messages/history/VEZItemMinite1Reponse.h"
#include "marketdata/messages/history/VEZItemMinute1Request.h"
#include "marketdata/messages/history/VEZ_RequestRenewItemHistoryData_Request.h"
#include "marketdata/messages/history/VEZ_RequestRenewItemHistoryData_Response.h"
#include "marketdata/model/records/DayBarData.h"
#include "marketdata/model/records/DayBarDiao.h"
#include "marketdata/model/records/MinuteRec.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"
#include "support/TestSupport.h"

namespace {

using kq::ByteView;
using kq::VEZItemHisDataDayResponse;
using kq::VEZItemHisDataMinuteResponse;
using kq::test::fromHex;
using kq::test::toHex;
using namespace kq::test::history;

// ---- Requests

TEST(HistoryDayMinuteTest, RequestsSetTheirTypesAndDefaults) {
    kq::VEZItemHisDataDayRequest day;
    EXPECT_EQ(day.type(), 11002);
    EXPECT_EQ(day.responseType(), 11003);
    kq::VEZItemHisDataMinuteRequest minute;
    EXPECT_EQ(minute.type(), 11000);
    EXPECT_EQ(minute.responseType(), 11001);
    EXPECT_EQ(minute.periodArg(), 1);
    kq::VEZItemMinute1Request minute1;
    EXPECT_EQ(minute1.type(), 11030);
    EXPECT_EQ(minute1.responseType(), 11031);
    EXPECT_EQ(minute1.date(), 0);
    kq::VEZ_RequestRenewItemHistoryData_Request renew;
    EXPECT_EQ(renew.type(), 10036);
    EXPECT_EQ(renew.responseType(), 10037);
    EXPECT_EQ(renew.hisDataType(), 0);
    renew.setHisDataType(3);
    EXPECT_EQ(renew.responseType(), 10037);
}

TEST(HistoryDayMinuteTest, DayRequestPacksHeldBarsAndTaiwanGoesEnveloped) {
    kq::VEZItemHisDataDayRequest request;
    request.setItemCode("E00700");
    EXPECT_EQ(request.toData(), fromHex("22000000 fa2a 453030373030 0000000000 00000000 00"
                                        "00000000 00000000 00000000"));
    request.setBeginDate(20230103);
    request.setEndDate(20240102);
    request.setRecCount(240);
    EXPECT_EQ(request.toData(), fromHex("22000000 fa2a 453030373030 0000000000 00000000 00"
                                        "d7af3401 e6d63401 f0000000"));

    kq::VEZItemHisDataDayRequest taiwan;
    taiwan.setItemCode("W2330");
    EXPECT_EQ(taiwan.toData(), fromHex("2a000000 7800 0100"
                                       "22000000 fa2a 5732333330 000000000000 00000000 00"
                                       "00000000 00000000 00000000"));
}

TEST(HistoryDayMinuteTest, OtherRequestsPackTheirTables) {
    kq::VEZItemHisDataMinuteRequest minute;
    minute.setItemCode("E00700");
    minute.setPeriodArg(15);
    minute.setBeginDate(20240102);
    minute.setEndDate(20240315);
    minute.setDayCount(50);
    minute.setRecCount(12000);
    EXPECT_EQ(minute.toData(), fromHex("2a000000 f82a 453030373030 0000000000 00000000 0f000000 00"
                                       "e6d63401 bbd73401 32000000 e02e0000"));
    // Never enveloped, even for Taiwan.
    minute.setItemCode("W2330");
    EXPECT_EQ(minute.toData().size(), 42u);

    kq::VEZItemMinute1Request minute1;
    minute1.setItemCode("E00700");
    minute1.setDate(20240315);
    EXPECT_EQ(minute1.toData(), fromHex("15000000 162b 453030373030 0000000000 bbd73401"));

    kq::VEZ_RequestRenewItemHistoryData_Request renew;
    renew.setItemCode("E00700");
    renew.setHisDataType(4);
    renew.setLocalRecsSize(120);
    renew.setLocalBeginDate(20230103);
    renew.setLocalEndDate(20240102);
    EXPECT_EQ(renew.toData(), fromHex("27000000 3427 453030373030 0000000000 04000000 00000000 0000"
                                      "78000000 d7af3401 e6d63401"));
}

// ---- Day join

void expectDay36(const kq::DayBarDiao& bar, int i) {
    EXPECT_EQ(bar.date(), dayDate(i));
    EXPECT_FLOAT_EQ(bar.open(), dayOpen(i));
    EXPECT_FLOAT_EQ(bar.high(), dayHigh(i));
    EXPECT_FLOAT_EQ(bar.low(), dayLow(i));
    EXPECT_FLOAT_EQ(bar.close(), dayClose(i));
    EXPECT_DOUBLE_EQ(bar.share(), dayShare64(i));
    EXPECT_DOUBLE_EQ(bar.turnover(), dayTurnover64(i));
}

TEST(HistoryDayMinuteTest, DayRepliesJoinInOrderWithCodeFromFirstPacket) {
    const Frame first = dayPacket11003(0, 10, 0);
    const Frame second = dayPacket11003(10, 3, 1, "E00005");
    ASSERT_EQ(first.size(), 403u);
    ASSERT_EQ(second.size(), 151u);

    VEZItemHisDataDayResponse reply;
    ASSERT_TRUE(reply.appendData(first));
    EXPECT_FALSE(reply.isFinished());
    ASSERT_TRUE(reply.appendData(second));
    EXPECT_TRUE(reply.isFinished());
    EXPECT_EQ(reply.itemCode(), "E00700");
    ASSERT_EQ(reply.days().size(), 13u);
    for (int i = 0; i < 13; ++i) {
        expectDay36(*reply.days()[static_cast<size_t>(i)], i);
    }
}

TEST(HistoryDayMinuteTest, DayPacketNeedsFlagCountAndBars) {
    // 42 bytes: flag there, count cut.
    Frame cut = dayPacket11003(0, 0, 1);
    ASSERT_EQ(cut.size(), 43u);
    VEZItemHisDataDayResponse taken;
    EXPECT_TRUE(taken.appendData(cut));
    EXPECT_TRUE(taken.isFinished());
    cut.resize(42);
    VEZItemHisDataDayResponse refused;
    EXPECT_FALSE(refused.appendData(cut));
    EXPECT_TRUE(refused.isFinished());

    // The flag follows every packet, back to NO as well.
    VEZItemHisDataDayResponse flags;
    ASSERT_TRUE(flags.appendData(dayPacket11003(0, 1, 1)));
    ASSERT_TRUE(flags.appendData(dayPacket11003(1, 1, 0)));
    EXPECT_FALSE(flags.isFinished());

    Frame shortBars = dayPacket11003(0, 2, 0);
    shortBars.pop_back();
    VEZItemHisDataDayResponse reply;
    EXPECT_FALSE(reply.appendData(shortBars));
    EXPECT_TRUE(reply.days().empty());
    EXPECT_FALSE(reply.appendData(dayPacket10009(0, 1, 1)));
}

TEST(HistoryDayMinuteTest, DayCodeIsTakenFromFirstPacketThatCarriesOne) {
    Frame bad = dayPacket11003(0, 1, 0);
    bad[6] = 0xc3;  // a lead byte followed by '0': not UTF-8
    VEZItemHisDataDayResponse reply;
    ASSERT_TRUE(reply.appendData(bad));
    EXPECT_FALSE(reply.itemCode().has_value());
    ASSERT_TRUE(reply.appendData(dayPacket11003(1, 1, 1, "E00005")));
    EXPECT_EQ(reply.itemCode(), "E00005");
}

// ---- Minute join

TEST(HistoryDayMinuteTest, MinuteGroupsAreDatedAndCounted) {
    VEZItemHisDataMinuteResponse reply;
    ASSERT_TRUE(reply.appendData(minutePacket11001({{20240314, 240, 0, 240}, {20240315, 3, 240, 3}}, 0)));
    EXPECT_FALSE(reply.isFinished());
    EXPECT_EQ(reply.itemCode(), "E00700");
    EXPECT_EQ(reply.priceType(), 2);
    EXPECT_EQ(reply.periodArg(), 15);
    EXPECT_EQ(reply.dayCount(), 2);
    ASSERT_EQ(reply.days().size(), 243u);
    for (size_t i = 0; i < 243; ++i) {
        const kq::DayBarDiao& bar = *reply.days()[i];
        EXPECT_EQ(bar.date(), i < 240 ? 20240314 : 20240315);
        EXPECT_EQ(bar.time(), barTime(static_cast<int>(i)));
    }
    const kq::DayBarDiao& last = *reply.days()[242];
    EXPECT_FLOAT_EQ(last.open(), dayOpen(242));
    EXPECT_FLOAT_EQ(last.high(), dayHigh(242));
    EXPECT_FLOAT_EQ(last.low(), dayLow(242));
    EXPECT_FLOAT_EQ(last.close(), dayClose(242));
    EXPECT_DOUBLE_EQ(last.share(), barShare(242));
    EXPECT_DOUBLE_EQ(last.turnover(), dayTurnover(242));

    ASSERT_TRUE(reply.appendData(minutePacket11001({{20240318, 1, 0, 1}}, 1, 0, 1, "E00005")));
    EXPECT_TRUE(reply.isFinished());
    EXPECT_EQ(reply.dayCount(), 3);
    EXPECT_EQ(reply.days().size(), 244u);
    EXPECT_EQ(reply.itemCode(), "E00700");
    EXPECT_EQ(reply.priceType(), 0);
    EXPECT_EQ(reply.periodArg(), 1);
}

TEST(HistoryDayMinuteTest, MinuteGroupPastThePacketEndIsRefused) {
    const struct {
        const char* name;
        std::vector<DayGroup> groups;
        uint8_t announcedGroups;  // the low byte of the group count at 47
    } cases[] = {
        {"second group announces more bars", {{20240314, 2, 0, 2}, {20240315, 3, 2, 2}}, 2},
        {"group count beyond the groups", {{20240314, 1, 0, 1}}, 2},
        {"negative bar count", {{20240314, -1, 0, 0}}, 1},
    };
    for (const auto& c : cases) {
        Frame packet = minutePacket11001(c.groups, 1);
        packet[47] = c.announcedGroups;
        VEZItemHisDataMinuteResponse reply;
        EXPECT_FALSE(reply.appendData(packet)) << c.name;
    }

    Frame header = minutePacket11001({}, 1);
    ASSERT_EQ(header.size(), 51u);
    VEZItemHisDataMinuteResponse empty;
    EXPECT_TRUE(empty.appendData(header));
    EXPECT_TRUE(empty.isFinished());
    header.resize(50);
    VEZItemHisDataMinuteResponse cut;
    EXPECT_FALSE(cut.appendData(header));
    EXPECT_FALSE(cut.appendData(dayPacket11003(0, 0, 1)));
}

TEST(HistoryDayMinuteTest, MinuteArchiveKeepsDaysAndDayCountOnly) {
    VEZItemHisDataMinuteResponse reply;
    ASSERT_TRUE(reply.appendData(minutePacket11001({{20240314, 2, 0, 2}, {20240315, 1, 2, 1}}, 1)));
    reply.days()[0]->setAvgPrice(10.75f);

    const kq::Bytes archive = kq::KeyedArchiver::archivedDataWithRootObject(reply);
    ASSERT_FALSE(archive.empty());
    const auto restored = kq::KeyedUnarchiver::unarchiveObjectWithData<VEZItemHisDataMinuteResponse>(archive);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->dayCount(), 2);
    EXPECT_EQ(restored->periodArg(), 0);
    EXPECT_EQ(restored->priceType(), 0);
    EXPECT_FALSE(restored->itemCode().has_value());
    ASSERT_EQ(restored->days().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const kq::DayBarDiao& a = *reply.days()[i];
        const kq::DayBarDiao& b = *restored->days()[i];
        EXPECT_EQ(b.date(), a.date());
        EXPECT_EQ(b.time(), a.time());
        EXPECT_EQ(b.open(), a.open());
        EXPECT_EQ(b.high(), a.high());
        EXPECT_EQ(b.low(), a.low());
        EXPECT_EQ(b.close(), a.close());
        EXPECT_EQ(b.avgPrice(), a.avgPrice());
        EXPECT_EQ(b.share(), a.share());
        EXPECT_EQ(b.turnover(), a.turnover());
    }
}

// ---- One-minute records and renewed history

TEST(HistoryDayMinuteTest, OneMinuteRecordsParseWithTypeLeftUnset) {
    const Frame frame = minuteFrame11031(7, 2, 2);
    ASSERT_EQ(frame.size(), 109u);
    const auto reply = kq::VEZItemMinite1Reponse::objectWithData(frame);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type(), 0);
    EXPECT_EQ(reply->responseState(), 7);
    ASSERT_EQ(reply->minute_recs().size(), 2u);
    const kq::MinuteRec& rec = *reply->minute_recs()[1];
    EXPECT_EQ(rec.time(), barTime(1));
    EXPECT_FLOAT_EQ(rec.open(), dayOpen(1));
    EXPECT_FLOAT_EQ(rec.high(), dayHigh(1));
    EXPECT_FLOAT_EQ(rec.low(), dayLow(1));
    EXPECT_FLOAT_EQ(rec.close(), dayClose(1));
    EXPECT_FLOAT_EQ(rec.share(), dayShare(1));
    EXPECT_FLOAT_EQ(rec.turnover(), dayTurnover(1));

    EXPECT_FALSE(kq::VEZItemMinite1Reponse::objectWithData(ByteView(frame).first(108)));
    EXPECT_EQ(kq::VEZItemMinite1Reponse().responseState(), -1);
    Frame foreign = frame;
    foreign[4] = 0x18;  // 11032
    EXPECT_FALSE(kq::VEZItemMinite1Reponse::objectWithData(foreign));
}

TEST(HistoryDayMinuteTest, RenewedHistoryJoinsDayBarsAndEndsOnRefusedLastPacket) {
    kq::VEZ_RequestRenewItemHistoryData_Response reply;
    ASSERT_TRUE(reply.appendData(historyPacket(10037, 2, 0, records(0, 2, dayBar28))));
    ASSERT_TRUE(reply.appendData(historyPacket(10037, 1, 0, records(2, 1, dayBar28))));
    EXPECT_FALSE(reply.isFinished());
    ASSERT_EQ(reply.dayBars().size(), 3u);
    EXPECT_EQ(reply.dayBars()[2]->date(), dayDate(2));
    EXPECT_DOUBLE_EQ(reply.dayBars()[2]->turnover(), dayTurnover(2));

    EXPECT_FALSE(reply.appendData(historyPacket(10037, 5, 1, records(3, 1, dayBar28))));
    EXPECT_TRUE(reply.isFinished());
    EXPECT_EQ(reply.dayBars().size(), 3u);
    EXPECT_FALSE(reply.appendData(dayPacket10009(0, 1, 1)));
}

}  // namespace
