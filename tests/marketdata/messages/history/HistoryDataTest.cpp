#include <gtest/gtest.h>

#include "fixtures/HistoryFixtures.h"
#include "marketdata/messages/history/HFMoneyFlow.h"
#include "marketdata/messages/history/VEZItemHistoryDataRequest.h"
#include "marketdata/messages/history/VEZItemHistoryDataResponse.h"
#include "marketdata/model/records/DayBarData.h"
#include "marketdata/model/records/DayBarDiao.h"
#include "marketdata/model/records/MinuteBarData.h"
#include "marketdata/model/records/TradeTick.h"
#include "support/TestSupport.h"

namespace {

using kq::VEZItemHistoryDataRequest;
using kq::VEZItemHistoryDataResponse;
using kq::test::fromHex;
using kq::test::toHex;
using namespace kq::test::history;

// ---- Request

TEST(HistoryDataTest, RequestKindChoosesReplyTypeAndUnknownKindKeepsIt) {
    VEZItemHistoryDataRequest request;
    EXPECT_EQ(request.type(), 10008);
    EXPECT_EQ(request.responseType(), 10009);
    EXPECT_EQ(request.hisDataType(), 0);
    EXPECT_EQ(request.beginDate(), 0);
    EXPECT_EQ(request.endDate(), 0);
    EXPECT_EQ(request.dayCount(), 0);

    const struct {
        int64_t kind;
        int16_t reply;
    } kinds[] = {{1, 10010}, {2, 10011}, {4, 10047}, {0, 10009}, {3, 10046}, {7, 10046}, {-1, 10046}};
    for (const auto& kind : kinds) {
        request.setHisDataType(kind.kind);
        EXPECT_EQ(request.hisDataType(), kind.kind);
        EXPECT_EQ(request.responseType(), kind.reply) << "kind " << kind.kind;
    }
    request.setHisDataType(7);
    EXPECT_EQ(toHex(request.toData()).substr(2 * 17, 8), "07000000");
}

TEST(HistoryDataTest, RequestPacksThirtyThreeBytesAndTaiwanGoesEnveloped) {
    VEZItemHistoryDataRequest request;
    request.setItemCode("E00700");
    request.setDayCount(-1);
    EXPECT_EQ(request.toData(), fromHex("21000000 1827"
                                        "453030373030 0000000000"
                                        "00000000 00000000 00000000 ffffffff"));

    request.setItemCode("W2330");
    EXPECT_EQ(request.toData(), fromHex("29000000 7800 0100"
                                        "21000000 1827"
                                        "5732333330 000000000000"
                                        "00000000 00000000 00000000 ffffffff"));
}

TEST(HistoryDataTest, RequestCodeFieldIsCutAtElevenBytesAndDatesLand) {
    VEZItemHistoryDataRequest request;
    request.setItemCode("E123456789012");
    request.setHisDataType(2);
    request.setBeginDate(20230103);
    request.setEndDate(20240102);
    request.setDayCount(240);
    EXPECT_EQ(request.toData(), fromHex("21000000 1827"
                                        "4531323334353637383930"
                                        "02000000 d7af3401 e6d63401 f0000000"));

    VEZItemHistoryDataRequest empty;
    EXPECT_EQ(empty.toData(), fromHex("21000000 1827" + std::string(2 * 27, '0')));
}

// ---- Joining

void expectDayBar(const kq::DayBarData& bar, int i) {
    EXPECT_EQ(bar.date(), dayDate(i));
    EXPECT_FLOAT_EQ(bar.open(), dayOpen(i));
    EXPECT_FLOAT_EQ(bar.high(), dayHigh(i));
    EXPECT_FLOAT_EQ(bar.low(), dayLow(i));
    EXPECT_FLOAT_EQ(bar.close(), dayClose(i));
    EXPECT_DOUBLE_EQ(bar.share(), dayShare(i));
    EXPECT_DOUBLE_EQ(bar.turnover(), dayTurnover(i));
}

void expectMinuteBar(const kq::MinuteBarData& bar, int i) {
    EXPECT_EQ(bar.date(), dayDate(i));
    EXPECT_EQ(bar.time(), minuteTime(i));
    EXPECT_FLOAT_EQ(bar.open(), dayOpen(i));
    EXPECT_FLOAT_EQ(bar.high(), dayHigh(i));
    EXPECT_FLOAT_EQ(bar.low(), dayLow(i));
    EXPECT_FLOAT_EQ(bar.close(), dayClose(i));
    EXPECT_FLOAT_EQ(bar.share(), dayShare(i));
    EXPECT_FLOAT_EQ(bar.turnover(), dayTurnover(i));
}

TEST(HistoryDataTest, DayBarsJoinOverTwoPacketsWithChartBars) {
    VEZItemHistoryDataResponse reply;
    ASSERT_TRUE(reply.appendData(dayPacket10009(0, 3, 0)));
    EXPECT_FALSE(reply.isFinished());
    ASSERT_TRUE(reply.appendData(dayPacket10009(3, 2, 1)));
    EXPECT_TRUE(reply.isFinished());

    EXPECT_EQ(reply.itemCode(), "E00700");
    ASSERT_EQ(reply.dayBars().size(), 5u);
    ASSERT_EQ(reply.dayDiaos().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        expectDayBar(*reply.dayBars()[static_cast<size_t>(i)], i);
        const kq::DayBarDiao& diao = *reply.dayDiaos()[static_cast<size_t>(i)];
        EXPECT_EQ(diao.date(), dayDate(i));
        EXPECT_FLOAT_EQ(diao.close(), dayClose(i));
        EXPECT_DOUBLE_EQ(diao.share(), dayShare(i));
        EXPECT_DOUBLE_EQ(diao.turnover(), dayTurnover(i));
        EXPECT_EQ(diao.time(), 0);
        EXPECT_EQ(diao.avgPrice(), 0.0f);
    }
    EXPECT_TRUE(reply.minuteBars().empty());
    EXPECT_FALSE(reply.moneyFlows().has_value());
    EXPECT_FALSE(reply.tradeTicks().has_value());
}

TEST(HistoryDataTest, MinuteAndFifteenMinutePacketsFillTheirListsWithoutCode) {
    VEZItemHistoryDataResponse minutes;
    ASSERT_TRUE(minutes.appendData(historyPacket(10010, 2, 1, records(0, 2, minuteBar32))));
    EXPECT_TRUE(minutes.isFinished());
    EXPECT_FALSE(minutes.itemCode().has_value());
    ASSERT_EQ(minutes.minuteBars().size(), 2u);
    expectMinuteBar(*minutes.minuteBars()[1], 1);
    EXPECT_TRUE(minutes.fifteenMinuteBars().empty());

    VEZItemHistoryDataResponse fifteen;
    ASSERT_TRUE(fifteen.appendData(historyPacket(10011, 1, 0, records(4, 1, minuteBar32))));
    EXPECT_FALSE(fifteen.isFinished());
    ASSERT_EQ(fifteen.fifteenMinuteBars().size(), 1u);
    expectMinuteBar(*fifteen.fifteenMinuteBars()[0], 4);
    EXPECT_TRUE(fifteen.minuteBars().empty());
}

TEST(HistoryDataTest, ShortPacketIsRefusedButItsFlagStillFinishes) {
    // Count 3 in 100 bytes: two bars and 12 bytes of the third.
    Frame packet = dayPacket10009(0, 3, 1);
    packet.resize(100);
    packet[0] = 100;
    VEZItemHistoryDataResponse reply;
    EXPECT_FALSE(reply.appendData(packet));
    EXPECT_TRUE(reply.isFinished());
    EXPECT_TRUE(reply.dayBars().empty());
    EXPECT_FALSE(reply.itemCode().has_value());
}

TEST(HistoryDataTest, JoinRefusesTypesItDoesNotJoinAndTakesEmptyPackets) {
    const Frame foreign[] = {historyPacket(10046, 1, 1, moneyFlow160(0)),
                             historyPacket(10047, 1, 1, historyTick22(0)), historyPacket(11003, 0, 1, {}),
                             fromHex("0500000019")};
    for (const Frame& packet : foreign) {
        VEZItemHistoryDataResponse reply;
        EXPECT_FALSE(reply.appendData(packet)) << toHex(packet);
        EXPECT_FALSE(reply.isFinished());
    }

    // No records, or a negative count: nothing taken, still consistent.
    for (const int32_t count : {0, -5}) {
        VEZItemHistoryDataResponse reply;
        EXPECT_TRUE(reply.appendData(historyPacket(10009, count, 1, {})));
        EXPECT_TRUE(reply.isFinished());
        EXPECT_TRUE(reply.dayBars().empty());
    }
    // Shorter than the header, even with nothing counted.
    VEZItemHistoryDataResponse reply;
    Frame headOnly = historyPacket(10009, 0, 0, {});
    headOnly.resize(31);
    EXPECT_FALSE(reply.appendData(headOnly));
}

TEST(HistoryDataTest, CodeThatIsNotUtf8LeavesItemCodeAbsent) {
    Frame packet = dayPacket10009(0, 1, 1);
    packet[6] = 0xff;
    VEZItemHistoryDataResponse reply;
    reply.setItemCode("E00005");
    ASSERT_TRUE(reply.appendData(packet));
    EXPECT_FALSE(reply.itemCode().has_value());
    EXPECT_EQ(reply.dayBars().size(), 1u);
}

// ---- Single frames

TEST(HistoryDataTest, SingleFrameTradeTicksNeedEveryByte) {
    const Frame frame = historyPacket(10047, 2, 0, records(0, 2, historyTick22));
    ASSERT_EQ(frame.size(), 76u);
    const auto reply = VEZItemHistoryDataResponse::objectWithData(frame);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type(), 10047);
    EXPECT_FALSE(reply->isFinished());
    EXPECT_FALSE(reply->itemCode().has_value());
    ASSERT_TRUE(reply->tradeTicks().has_value());
    ASSERT_EQ(reply->tradeTicks()->size(), 2u);
    const kq::TradeTick& tick = *(*reply->tradeTicks())[1];
    EXPECT_EQ(tick.byType(), 2);
    EXPECT_EQ(tick.tickTime(), 17101);
    EXPECT_EQ(tick.key(), 0xBEEF);
    EXPECT_FLOAT_EQ(tick.price(), dayOpen(1));
    EXPECT_FLOAT_EQ(tick.shares(), dayShare(1));
    EXPECT_FLOAT_EQ(tick.turnover(), dayTurnover(1));
    EXPECT_EQ(tick.tickID(), 65531);
    EXPECT_EQ(tick.inoutFlag(), 1);
    EXPECT_EQ(tick.brokerNo(), 40001);
    EXPECT_EQ((*reply->tradeTicks())[0]->inoutFlag(), -1);

    EXPECT_FALSE(VEZItemHistoryDataResponse::objectWithData(kq::ByteView(frame).first(75)));
}

TEST(HistoryDataTest, SingleFrameMoneyFlowReadsEveryArray) {
    const auto reply =
        VEZItemHistoryDataResponse::objectWithData(historyPacket(10046, 1, 1, moneyFlow160(2)));
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->isFinished());
    ASSERT_TRUE(reply->moneyFlows().has_value());
    ASSERT_EQ(reply->moneyFlows()->size(), 1u);
    const kq::HFMoneyFlow& flow = *reply->moneyFlows()->front();
    EXPECT_EQ(flow.date(), dayDate(2));
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(flow.inflow()[static_cast<size_t>(k)], flowIn(2, k));
        EXPECT_FLOAT_EQ(flow.outflow()[static_cast<size_t>(k)], flowOut(2, k));
    }
    for (int k = 0; k < 10; ++k) {
        const auto at = static_cast<size_t>(k);
        EXPECT_EQ(flow.buyBroker()[at], flowBuyBroker(2, k));
        EXPECT_FLOAT_EQ(flow.buyTurnover()[at], flowBuyTurnover(2, k));
        EXPECT_EQ(flow.sellBroker()[at], flowSellBroker(2, k));
        EXPECT_FLOAT_EQ(flow.sellTurnover()[at], flowSellTurnover(2, k));
    }
    EXPECT_FLOAT_EQ(flow.brokerAccuracy(), flowAccuracy(2));
    EXPECT_FALSE(kq::HFMoneyFlow::objectWithData(kq::ByteView(moneyFlow160(0)).first(159)));
}

TEST(HistoryDataTest, SingleFrameSetsOnlyItsOwnList) {
    const auto day = VEZItemHistoryDataResponse::objectWithData(dayPacket10009(0, 2, 1));
    ASSERT_TRUE(day);
    EXPECT_EQ(day->dayBars().size(), 2u);
    expectDayBar(*day->dayBars()[1], 1);
    EXPECT_TRUE(day->dayDiaos().empty());
    EXPECT_FALSE(day->itemCode().has_value());
    EXPECT_FALSE(day->isFinished());

    const auto fifteen =
        VEZItemHistoryDataResponse::objectWithData(historyPacket(10011, 1, 0, minuteBar32(3)));
    ASSERT_TRUE(fifteen);
    ASSERT_EQ(fifteen->fifteenMinuteBars().size(), 1u);
    expectMinuteBar(*fifteen->fifteenMinuteBars()[0], 3);
    EXPECT_TRUE(fifteen->minuteBars().empty());
    EXPECT_FALSE(fifteen->tradeTicks().has_value());

    EXPECT_FALSE(VEZItemHistoryDataResponse::objectWithData(historyPacket(10037, 0, 1, {})));
    EXPECT_FALSE(VEZItemHistoryDataResponse::objectWithData(fromHex("0600000019")));
}

}  // namespace
