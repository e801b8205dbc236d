#include <gtest/gtest.h>

#include "fixtures/HistoryFixtures.h"
#include "fixtures/RecordingParserDelegate.h"
#include "marketdata/messages/base/VEZResponseClass.h"
#include "marketdata/messages/history/VEZItemHisDataDayResponse.h"
#include "marketdata/messages/history/VEZItemHisDataMinuteResponse.h"
#include "marketdata/messages/history/VEZItemHistoryDataResponse.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/model/records/DayBarData.h"
#include "marketdata/model/records/DayBarDiao.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/transport/KQProtocolParser.h"
#include "support/TestSupport.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using kq::KQProtocolParser;
using kq::VEZBaseResponse;
using kq::VEZItemHisDataDayResponse;
using kq::VEZItemHisDataMinuteResponse;
using kq::VEZItemHistoryDataResponse;
using kq::VEZItemTodayTradeTicksExtResponse;
using kq::VEZResponseClass;
using kq::test::RecordingParserDelegate;
using namespace kq::test::history;

// The entries these replies fill in the connection's tables.
KQProtocolParser::Tables historyTables() {
    KQProtocolParser::Tables tables;
    tables.packaged = {
        {10009, VEZResponseClass::of<VEZItemHistoryDataResponse>()},
        {11001, VEZResponseClass::of<VEZItemHisDataMinuteResponse>()},
        {11003, VEZResponseClass::of<VEZItemHisDataDayResponse>()},
        {11036, VEZResponseClass::of<VEZItemTodayTradeTicksExtResponse>()},
    };
    tables.direct = {
        {11015, VEZResponseClass::of<VEZItemTodayTradeTicksExtResponse>()},
        {11040, VEZResponseClass::of<VEZItemTodayTradeTicksExtResponse>()},
    };
    return tables;
}

class HistoryJoinTest : public ::testing::Test {
protected:
    HistoryJoinTest() : m_parser(historyTables()) { m_parser.setDelegate(m_delegate); }

    // Feeds a packet; packaged types never come back from parseData.
    void feed(const Frame& packet) { EXPECT_EQ(m_parser.parseData(packet), nullptr); }

    std::shared_ptr<RecordingParserDelegate> m_delegate = std::make_shared<RecordingParserDelegate>();
    KQProtocolParser m_parser;
};

struct Family {
    const char* name;
    std::string className;
    std::vector<Frame> packets;  // the last one carries the last-packet flag
    std::function<void(const VEZBaseResponse&)> check;
};

std::vector<Family> families() {
    return {
        {"day bars 10009", "VEZItemHistoryDataResponse",
         {dayPacket10009(0, 3, 0), dayPacket10009(3, 1, 0), dayPacket10009(4, 2, 1)},
         [](const VEZBaseResponse& base) {
             const auto& reply = dynamic_cast<const VEZItemHistoryDataResponse&>(base);
             EXPECT_EQ(reply.type(), 10009);
             EXPECT_EQ(reply.itemCode(), "E00700");
             ASSERT_EQ(reply.dayBars().size(), 6u);
             EXPECT_EQ(reply.dayDiaos().size(), 6u);
             for (int i = 0; i < 6; ++i) {
                 EXPECT_EQ(reply.dayBars()[static_cast<size_t>(i)]->date(), dayDate(i));
             }
         }},
        {"day history 11003", "VEZItemHisDataDayResponse",
         {dayPacket11003(0, 10, 0), dayPacket11003(10, 3, 1)},
         [](const VEZBaseResponse& base) {
             const auto& reply = dynamic_cast<const VEZItemHisDataDayResponse&>(base);
             EXPECT_EQ(reply.type(), 11003);
             EXPECT_EQ(reply.itemCode(), "E00700");
             ASSERT_EQ(reply.days().size(), 13u);
             EXPECT_EQ(reply.days()[12]->date(), dayDate(12));
         }},
        {"minute history 11001", "VEZItemHisDataMinuteResponse",
         {minutePacket11001({{20240314, 240, 0, 240}}, 0), minutePacket11001({{20240315, 3, 240, 3}}, 1)},
         [](const VEZBaseResponse& base) {
             const auto& reply = dynamic_cast<const VEZItemHisDataMinuteResponse&>(base);
             EXPECT_EQ(reply.type(), 11001);
             EXPECT_EQ(reply.dayCount(), 2);
             ASSERT_EQ(reply.days().size(), 243u);
             EXPECT_EQ(reply.days()[239]->date(), 20240314);
             EXPECT_EQ(reply.days()[240]->date(), 20240315);
         }},
        {"today's ticks 11036", "VEZItemTodayTradeTicksExtResponse",
         {ticksPacket11036(0, 5, 0), ticksPacket11036(5, 2, 1)},
         [](const VEZBaseResponse& base) {
             const auto& reply = dynamic_cast<const VEZItemTodayTradeTicksExtResponse&>(base);
             EXPECT_EQ(reply.type(), 11036);
             EXPECT_EQ(reply.stockCode(), "E00700");
             ASSERT_EQ(reply.tradeTicks().size(), 7u);
             for (int i = 0; i < 7; ++i) {
                 EXPECT_EQ(reply.tradeTicks()[static_cast<size_t>(i)]->tickId(), tickId(i));
             }
         }},
    };
}

TEST_F(HistoryJoinTest, EachFamilyIsDeliveredOnceCompleteAndFinished) {
    for (const Family& family : families()) {
        SCOPED_TRACE(family.name);
        const size_t before = m_delegate->replies().size();
        for (size_t i = 0; i + 1 < family.packets.size(); ++i) {
            feed(family.packets[i]);
            EXPECT_EQ(m_delegate->replies().size(), before);
            const auto partial = m_parser.classDic();
            ASSERT_EQ(partial.count(family.className), 1u);
            EXPECT_FALSE(partial.at(family.className)->isFinished());
        }
        feed(family.packets.back());
        const auto delivered = m_delegate->replies();
        ASSERT_EQ(delivered.size(), before + 1);
        EXPECT_TRUE(delivered.back()->isFinished());
        family.check(*delivered.back());
        EXPECT_TRUE(m_parser.classDic().empty());
    }
}

TEST_F(HistoryJoinTest, FamiliesJoinSideBySide) {
    feed(dayPacket11003(0, 2, 0));
    feed(ticksPacket11036(0, 3, 0));
    feed(dayPacket10009(0, 1, 0));
    feed(ticksPacket11036(3, 1, 1));
    feed(dayPacket11003(2, 1, 1));
    feed(dayPacket10009(1, 1, 1));

    const auto delivered = m_delegate->replies();
    ASSERT_EQ(delivered.size(), 3u);
    const auto* ticks = dynamic_cast<const VEZItemTodayTradeTicksExtResponse*>(delivered[0].get());
    const auto* days = dynamic_cast<const VEZItemHisDataDayResponse*>(delivered[1].get());
    const auto* history = dynamic_cast<const VEZItemHistoryDataResponse*>(delivered[2].get());
    ASSERT_TRUE(ticks && days && history);
    EXPECT_EQ(ticks->tradeTicks().size(), 4u);
    EXPECT_EQ(days->days().size(), 3u);
    EXPECT_EQ(history->dayBars().size(), 2u);
}

// `packet` without its last byte, its length field following.
Frame shortened(Frame packet) {
    packet.pop_back();
    packet[0] = static_cast<uint8_t>(packet.size());
    packet[1] = static_cast<uint8_t>(packet.size() >> 8);
    return packet;
}

TEST_F(HistoryJoinTest, RefusedPacketDropsThePartialReply) {
    const struct {
        const char* name;
        Frame first;
        Frame refused;
        Frame later;  // the last packet, after the refusal
    } cases[] = {
        {"10009", dayPacket10009(0, 3, 0), shortened(dayPacket10009(3, 2, 0)), dayPacket10009(10, 2, 1)},
        {"11003", dayPacket11003(0, 3, 0), shortened(dayPacket11003(3, 2, 0)), dayPacket11003(10, 2, 1)},
        {"11001", minutePacket11001({{20240314, 3, 0, 3}}, 0), minutePacket11001({{20240315, 9, 3, 2}}, 0),
         minutePacket11001({{20240318, 2, 10, 2}}, 1)},
        {"11036", ticksPacket11036(0, 3, 0), shortened(ticksPacket11036(3, 2, 0)),
         ticksPacket11036(10, 2, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = m_delegate->replies().size();
        feed(c.first);
        EXPECT_EQ(m_parser.classDic().size(), 1u);
        feed(c.refused);
        EXPECT_TRUE(m_parser.classDic().empty());
        EXPECT_EQ(m_delegate->replies().size(), before);

        // The later packets start a fresh reply holding only their own records.
        feed(c.later);
        const auto delivered = m_delegate->replies();
        ASSERT_EQ(delivered.size(), before + 1);
        const VEZBaseResponse& reply = *delivered.back();
        EXPECT_TRUE(reply.isFinished());
        size_t count = 0;
        if (const auto* history = dynamic_cast<const VEZItemHistoryDataResponse*>(&reply)) {
            count = history->dayBars().size();
            EXPECT_EQ(history->dayBars().front()->date(), dayDate(10));
        } else if (const auto* days = dynamic_cast<const VEZItemHisDataDayResponse*>(&reply)) {
            count = days->days().size();
            EXPECT_EQ(days->days().front()->date(), dayDate(10));
        } else if (const auto* minutes = dynamic_cast<const VEZItemHisDataMinuteResponse*>(&reply)) {
            count = minutes->days().size();
            EXPECT_EQ(minutes->dayCount(), 1);
        } else if (const auto* ticks = dynamic_cast<const VEZItemTodayTradeTicksExtResponse*>(&reply)) {
            count = ticks->tradeTicks().size();
            EXPECT_EQ(ticks->tradeTicks().front()->tickId(), tickId(10));
        }
        EXPECT_EQ(count, 2u);
    }
}

TEST_F(HistoryJoinTest, RefusedLastPacketDeliversNothing) {
    feed(dayPacket10009(0, 2, 0));
    Frame last = dayPacket10009(2, 3, 1);
    last.resize(last.size() - 1);
    feed(last);
    EXPECT_TRUE(m_delegate->replies().empty());
    EXPECT_TRUE(m_parser.classDic().empty());
}

TEST_F(HistoryJoinTest, PushesComeBackDirectly) {
    for (const std::string_view hex : {kPush39Hex, kPush41Hex}) {
        const auto parsed = m_parser.parseData(kq::test::fromHex(hex));
        ASSERT_TRUE(parsed);
        const auto* ticks = dynamic_cast<const VEZItemTodayTradeTicksExtResponse*>(parsed.get());
        ASSERT_TRUE(ticks);
        EXPECT_EQ(ticks->tradeTicks().size(), 1u);
        EXPECT_EQ(ticks->stockCode(), "E00700");
    }
    EXPECT_TRUE(m_delegate->replies().empty());
    EXPECT_TRUE(m_parser.classDic().empty());
}

}  // namespace
