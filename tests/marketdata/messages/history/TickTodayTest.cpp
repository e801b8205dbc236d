#include <gtest/gtest.h>

#include "fixtures/HistoryFixtures.h"
#include "marketdata/messages/history/TickVerify.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtRequest.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/messages/history/VEZQueryItemTradeTicksRequest.h"
#include "marketdata/messages/history/VEZQueryItemTradeTicksResponse.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "support/TestSupport.h"

namespace {

using kq::ByteView;
using kq::ItemTradeTick;
using kq::VEZItemTodayTradeTicksExtRequest;
using kq::VEZItemTodayTradeTicksExtResponse;
using kq::test::fromHex;
using kq::test::toHex;
using namespace kq::test::history;

// Frame time (two-second units) to HHmmss, written out here rather than borrowed from the client.
int32_t hhmmss(uint16_t frameTime) {
    return (frameTime / 1800) * 10000 + ((frameTime % 1800) / 30) * 100 + (frameTime % 30) * 2;
}

std::shared_ptr<ItemTradeTick> heldTick(int32_t date, int32_t time, int32_t id, float price) {
    auto tick = std::make_shared<ItemTradeTick>();
    tick->setDate(date);
    tick->setTime(time);
    tick->setTickId(id);
    tick->setPrice(price);
    return tick;
}

// ---- Requests

TEST(TickTodayTest, RequestWithoutHeldTicksSendsAZeroVerifyRecord) {
    VEZItemTodayTradeTicksExtRequest request;
    EXPECT_EQ(request.type(), 11035);
    EXPECT_EQ(request.responseType(), 11036);
    request.setItemCode("E00700");
    const kq::Bytes empty = fromHex("2e000000 1b2b 453030373030 0000000000" + std::string(2 * 29, '0'));
    EXPECT_EQ(request.toData(), empty);

    // A last tick and a count without a first tick say nothing.
    request.setLastTick(heldTick(20240315, 101508, 250, 11.25f));
    request.setTickCount(151);
    EXPECT_EQ(request.toData(), empty);
}

TEST(TickTodayTest, RequestDescribesHeldTicks) {
    VEZItemTodayTradeTicksExtRequest request;
    request.setItemCode("E00700");
    request.setFirstTick(heldTick(20240314, 93000, 100, 10.5f));
    request.setLastTick(heldTick(20240315, 101508, 250, 11.25f));
    request.setTickCount(151);
    EXPECT_EQ(request.toData(), fromHex("2e000000 1b2b 453030373030 0000000000"
                                        "bbd73401"   // the last tick's date
                                        "01"         // ver
                                        "64000000"   // first id 100
                                        "fa000000"   // last id 250
                                        "97000000"   // 151 ticks
                                        "cc42"       // 09:30:00 → 17100
                                        "00002841"   // 10.5
                                        "1648"       // 10:15:08 → 18454
                                        "00003441")); // 11.25

    request.setItemCode("W2330");
    const kq::Bytes taiwan = request.toData();
    ASSERT_EQ(taiwan.size(), 54u);
    EXPECT_EQ(toHex(taiwan).substr(0, 16), "3600000078000100");
    EXPECT_EQ(toHex(taiwan).substr(16, 12), "2e0000001b2b");
}

TEST(TickTodayTest, QueryRequestPacksItsTable) {
    kq::VEZQueryItemTradeTicksRequest request;
    EXPECT_EQ(request.type(), 11026);
    EXPECT_EQ(request.responseType(), 11027);
    request.setItemCode("E00700");
    request.setDate(20240315);
    request.setIsBegin(1);
    request.setPos(300);
    request.setMaxResultSize(50);
    EXPECT_EQ(request.toData(),
              fromHex("1e000000 122b 453030373030 0000000000 bbd73401 01 2c010000 32000000"));
}

// ---- Joining today's ticks

void expectJoinedTick(const ItemTradeTick& tick, int i, int32_t date) {
    EXPECT_EQ(tick.date(), date);
    EXPECT_EQ(tick.time(), hhmmss(tickFrameTime(i)));
    EXPECT_EQ(tick.itemCode(), "E00700");
    EXPECT_EQ(tick.type(), static_cast<char>(i % 3));
    EXPECT_FLOAT_EQ(tick.price(), dayOpen(i));
    EXPECT_DOUBLE_EQ(tick.shares(), tickShares(i));
    EXPECT_DOUBLE_EQ(tick.turnover(), dayTurnover(i));
    EXPECT_EQ(tick.tickId(), tickId(i));
    EXPECT_EQ(tick.inOutFlag(), i % 2 == 0 ? 1 : -1);
    EXPECT_EQ(tick.wBrokerNo(), 500 + i);
}

TEST(TickTodayTest, TwoPacketsJoinSevenTicksInOrder) {
    const Frame first = ticksPacket11036(0, 5, 0);
    const Frame second = ticksPacket11036(5, 2, 1);
    ASSERT_EQ(first.size(), 155u);
    ASSERT_EQ(second.size(), 95u);

    VEZItemTodayTradeTicksExtResponse reply;
    ASSERT_TRUE(reply.appendData(first));
    EXPECT_FALSE(reply.isFinished());
    EXPECT_EQ(reply.time(), hhmmss(tickFrameTime(4)));
    ASSERT_TRUE(reply.appendData(second));
    EXPECT_TRUE(reply.isFinished());

    const Verify sent;
    EXPECT_EQ(reply.stockCode(), "E00700");
    EXPECT_EQ(reply.date(), sent.date);
    EXPECT_EQ(reply.time(), hhmmss(tickFrameTime(6)));
    ASSERT_EQ(reply.tradeTicks().size(), 7u);
    for (int i = 0; i < 7; ++i) {
        expectJoinedTick(*reply.tradeTicks()[static_cast<size_t>(i)], i, sent.date);
    }
    const kq::TickVerify& verify = reply.getVerify();
    EXPECT_EQ(verify.date, sent.date);
    EXPECT_EQ(verify.ver, sent.ver);
    EXPECT_EQ(verify.startID, sent.startID);
    EXPECT_EQ(verify.endID, sent.endID);
    EXPECT_EQ(verify.tickSize, sent.tickSize);
    EXPECT_EQ(verify.firstTickTime, sent.firstTime);
    EXPECT_FLOAT_EQ(verify.firstTickPrice, sent.firstPrice);
    EXPECT_EQ(verify.lastTickTime, sent.lastTime);
    EXPECT_FLOAT_EQ(verify.lastTickPrice, sent.lastPrice);
}

TEST(TickTodayTest, VerifyAndCodeFollowTheLatestPacket) {
    Verify later;
    later.date = 20240318;
    later.endID = 999;
    VEZItemTodayTradeTicksExtResponse reply;
    ASSERT_TRUE(reply.appendData(ticksPacket11036(0, 1, 0)));
    ASSERT_TRUE(reply.appendData(ticksPacket11036(1, 0, 0, later, "E00005")));
    EXPECT_EQ(reply.getVerify().endID, 999);
    EXPECT_EQ(reply.stockCode(), "E00005");
    EXPECT_EQ(reply.date(), 20240318);
    // The list keeps the first tick; its time still stands for the reply.
    EXPECT_EQ(reply.time(), hhmmss(tickFrameTime(0)));
    EXPECT_EQ(reply.tradeTicks().front()->date(), 20240315);

    reply.clean();
    EXPECT_FALSE(reply.stockCode().has_value());
    EXPECT_TRUE(reply.tradeTicks().empty());
    EXPECT_EQ(reply.getVerify(), kq::TickVerify{});
}

TEST(TickTodayTest, PacketsShortOfTheirPartsAreRefused) {
    Frame threeIn114 = ticksPacket11036(0, 3, 1);
    threeIn114.resize(114);
    VEZItemTodayTradeTicksExtResponse ticks;
    EXPECT_FALSE(ticks.appendData(threeIn114));
    EXPECT_TRUE(ticks.isFinished());
    EXPECT_TRUE(ticks.tradeTicks().empty());

    Frame noFlag = ticksPacket11036(0, 0, 1);
    ASSERT_EQ(noFlag.size(), 55u);
    noFlag.resize(50);
    VEZItemTodayTradeTicksExtResponse flagless;
    EXPECT_FALSE(flagless.appendData(noFlag));
    EXPECT_FALSE(flagless.isFinished());
    EXPECT_EQ(flagless.stockCode(), "E00700");

    Frame noCount = ticksPacket11036(0, 0, 1);
    noCount.resize(54);
    VEZItemTodayTradeTicksExtResponse countless;
    EXPECT_FALSE(countless.appendData(noCount));
    EXPECT_TRUE(countless.isFinished());

    VEZItemTodayTradeTicksExtResponse foreign;
    EXPECT_FALSE(foreign.appendData(fromHex(kPush41Hex)));
    EXPECT_FALSE(foreign.stockCode().has_value());

    VEZItemTodayTradeTicksExtResponse empty;
    EXPECT_TRUE(empty.appendData(ticksPacket11036(0, 0, 1)));
    EXPECT_EQ(empty.time(), 0);
}

TEST(TickTodayTest, CodeThatIsNotUtf8LeavesCodesAbsent) {
    Frame packet = ticksPacket11036(0, 1, 1);
    packet[6] = 0x80;
    VEZItemTodayTradeTicksExtResponse reply;
    ASSERT_TRUE(reply.appendData(packet));
    EXPECT_FALSE(reply.stockCode().has_value());
    ASSERT_EQ(reply.tradeTicks().size(), 1u);
    EXPECT_FALSE(reply.tradeTicks()[0]->itemCode().has_value());
}

// ---- Pushes

TEST(TickTodayTest, PushFormIsChosenByLength) {
    const auto shortPush = VEZItemTodayTradeTicksExtResponse::objectWithData(fromHex(kPush39Hex));
    ASSERT_TRUE(shortPush);
    EXPECT_EQ(shortPush->type(), 11015);
    EXPECT_EQ(shortPush->stockCode(), "E00700");
    EXPECT_EQ(shortPush->date(), 0);
    EXPECT_EQ(shortPush->time(), 0);
    EXPECT_EQ(shortPush->getVerify(), kq::TickVerify{});
    ASSERT_EQ(shortPush->tradeTicks().size(), 1u);
    const ItemTradeTick& tick = *shortPush->tradeTicks()[0];
    EXPECT_EQ(tick.date(), 20240315);
    EXPECT_EQ(tick.time(), 93000);
    EXPECT_EQ(tick.itemCode(), "E00700");
    EXPECT_EQ(tick.type(), 1);
    EXPECT_FLOAT_EQ(tick.price(), 10.5f);
    EXPECT_DOUBLE_EQ(tick.shares(), 2000);
    EXPECT_DOUBLE_EQ(tick.turnover(), 19720);
    EXPECT_EQ(tick.tickId(), 100);
    EXPECT_EQ(tick.inOutFlag(), -1);
    EXPECT_EQ(tick.wBrokerNo(), 0);

    const auto longPush = VEZItemTodayTradeTicksExtResponse::objectWithData(fromHex(kPush41Hex));
    ASSERT_TRUE(longPush);
    EXPECT_EQ(longPush->type(), 11040);
    ASSERT_EQ(longPush->tradeTicks().size(), 1u);
    EXPECT_EQ(longPush->tradeTicks()[0]->wBrokerNo(), 0x1234);
    EXPECT_EQ(longPush->tradeTicks()[0]->tickId(), 100);

    // Trailing bytes after the record are ignored.
    Frame longer = fromHex(std::string(kPush41Hex) + "abcd");
    longer[0] = 43;
    const auto trailing = VEZItemTodayTradeTicksExtResponse::objectWithData(longer);
    ASSERT_TRUE(trailing);
    EXPECT_EQ(trailing->tradeTicks()[0]->wBrokerNo(), 0x1234);
}

TEST(TickTodayTest, PushShorterThanItsFormGivesNothing) {
    Frame forty = fromHex(kPush41Hex);
    forty.pop_back();
    forty[0] = 40;
    EXPECT_FALSE(VEZItemTodayTradeTicksExtResponse::objectWithData(forty));

    // Announces 39, holds 38.
    Frame cut = fromHex(kPush39Hex);
    cut.pop_back();
    EXPECT_FALSE(VEZItemTodayTradeTicksExtResponse::objectWithData(cut));

    // Announces more than the data holds.
    Frame announced = fromHex(kPush41Hex);
    announced[0] = 60;
    EXPECT_FALSE(VEZItemTodayTradeTicksExtResponse::objectWithData(announced));
}

TEST(TickTodayTest, FrameTimeZeroStaysZero) {
    Frame push = fromHex(kPush39Hex);
    push[10] = 0;
    push[11] = 0;
    const auto reply = VEZItemTodayTradeTicksExtResponse::objectWithData(push);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->tradeTicks()[0]->time(), 0);
}

// ---- Tick query reply

TEST(TickTodayTest, QueryReplyReadsPushedTickRecords) {
    const Frame frame = queryFrame11027(2, 2);
    ASSERT_EQ(frame.size(), 56u + 66u);
    const auto reply = kq::VEZQueryItemTradeTicksResponse::objectWithData(frame);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type(), 11027);
    ASSERT_EQ(reply->ticks().size(), 2u);
    const ItemTradeTick& tick = *reply->ticks()[1];
    EXPECT_EQ(tick.date(), dayDate(1));
    EXPECT_EQ(tick.time(), hhmmss(tickFrameTime(1)));
    EXPECT_EQ(tick.itemCode(), "E00700");
    EXPECT_EQ(tick.tickId(), tickId(1));
    EXPECT_EQ(tick.inOutFlag(), -1);
    EXPECT_EQ(tick.wBrokerNo(), 0);

    EXPECT_FALSE(kq::VEZQueryItemTradeTicksResponse::objectWithData(ByteView(frame).first(frame.size() - 1)));
    Frame foreign = frame;
    foreign[4] = 0x14;  // 11028
    EXPECT_FALSE(kq::VEZQueryItemTradeTicksResponse::objectWithData(foreign));
    const auto none = kq::VEZQueryItemTradeTicksResponse::objectWithData(queryFrame11027(0, 0));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->ticks().empty());
}

}  // namespace
