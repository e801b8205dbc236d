#include <gtest/gtest.h>

#include "fixtures/HistoryFixtures.h"
#include "marketdata/messages/history/VEZItemHisDataDayResponse.h"
#include "marketdata/messages/history/VEZItemHisDataMinuteResponse.h"
#include "marketdata/messages/history/VEZItemHistoryDataResponse.h"
#include "marketdata/messages/history/VEZItemMinite1Reponse.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/messages/history/VEZQueryItemTradeTicksResponse.h"
#include "marketdata/messages/history/VEZ_RequestRenewItemHistoryData_Response.h"
#include "support/TestSupport.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using kq::ByteView;
using kq::VEZBaseResponse;
using namespace kq::test::history;

using ParseReply = std::function<std::shared_ptr<VEZBaseResponse>(ByteView)>;
using Make = std::function<std::shared_ptr<VEZBaseResponse>()>;

template <class T>
ParseReply parseWith() {
    return [](ByteView frame) -> std::shared_ptr<VEZBaseResponse> { return T::objectWithData(frame); };
}

template <class T>
Make makeWith() {
    return []() -> std::shared_ptr<VEZBaseResponse> { return std::make_shared<T>(); };
}

// Every single-frame reader of these messages. The joined replies read only the head in one frame.
enum ParserId { kHistory, kMinute1, kQuery, kPush, kDayHead, kMinuteHead, kRenewHead, kParserCount };
// Every joining reply.
enum JoinerId { kJoinHistory, kJoinDay, kJoinMinute, kJoinRenew, kJoinTicks, kJoinerCount, kNoJoiner = -1 };

struct Parser {
    const char* name;
    ParseReply parse;
    bool headOnly;
};

const std::vector<Parser>& parsers() {
    static const std::vector<Parser> all = {
        {"history", parseWith<kq::VEZItemHistoryDataResponse>(), false},
        {"one-minute", parseWith<kq::VEZItemMinite1Reponse>(), false},
        {"tick query", parseWith<kq::VEZQueryItemTradeTicksResponse>(), false},
        {"tick push", parseWith<kq::VEZItemTodayTradeTicksExtResponse>(), false},
        {"day head", parseWith<kq::VEZItemHisDataDayResponse>(), true},
        {"minute head", parseWith<kq::VEZItemHisDataMinuteResponse>(), true},
        {"renew head", parseWith<kq::VEZ_RequestRenewItemHistoryData_Response>(), true},
    };
    return all;
}

const std::vector<Make>& joiners() {
    static const std::vector<Make> all = {
        makeWith<kq::VEZItemHistoryDataResponse>(), makeWith<kq::VEZItemHisDataDayResponse>(),
        makeWith<kq::VEZItemHisDataMinuteResponse>(),
        makeWith<kq::VEZ_RequestRenewItemHistoryData_Response>(),
        makeWith<kq::VEZItemTodayTradeTicksExtResponse>(),
    };
    return all;
}

struct Fixture {
    const char* name;
    Frame frame;
    int parser;  // the reader that owns it whole, or kParserCount when only the head readers take it
    int joiner;  // the reply that joins it, or kNoJoiner
};

std::vector<Fixture> fixtures() {
    return {
        {"10009 day bars", dayPacket10009(0, 3, 1), kHistory, kJoinHistory},
        {"10010 minute bars", historyPacket(10010, 2, 1, records(0, 2, minuteBar32)), kHistory, kJoinHistory},
        {"10011 fifteen-minute bars", historyPacket(10011, 1, 0, records(0, 1, minuteBar32)), kHistory,
         kJoinHistory},
        {"10046 money flow", historyPacket(10046, 2, 1, records(0, 2, moneyFlow160)), kHistory, kNoJoiner},
        {"10047 trade ticks", historyPacket(10047, 2, 1, records(0, 2, historyTick22)), kHistory, kNoJoiner},
        {"11003 day history", dayPacket11003(0, 3, 1), kParserCount, kJoinDay},
        {"11001 minute history", minutePacket11001({{20240314, 2, 0, 2}, {20240315, 1, 2, 1}}, 1),
         kParserCount, kJoinMinute},
        {"11031 one-minute records", minuteFrame11031(7, 2, 2), kMinute1, kNoJoiner},
        {"10037 renewed history", historyPacket(10037, 2, 1, records(0, 2, dayBar28)), kParserCount,
         kJoinRenew},
        {"11036 today's ticks", ticksPacket11036(0, 3, 1), kParserCount, kJoinTicks},
        {"11015 push", kq::test::fromHex(kPush39Hex), kPush, kNoJoiner},
        {"11040 push", kq::test::fromHex(kPush41Hex), kPush, kNoJoiner},
        {"11027 tick query", queryFrame11027(2, 2), kQuery, kNoJoiner},
    };
}

TEST(HistoryTruncationTest, EveryPrefixGivesNothingOrAWholeReply) {
    for (const Fixture& fixture : fixtures()) {
        SCOPED_TRACE(fixture.name);
        const ByteView whole(fixture.frame);
        for (size_t size = 0; size <= whole.size(); ++size) {
            SCOPED_TRACE("prefix " + std::to_string(size));
            const ByteView prefix = whole.first(size);
            const bool complete = size == whole.size();
            for (int id = 0; id < kParserCount; ++id) {
                const Parser& parser = parsers()[static_cast<size_t>(id)];
                const auto reply = parser.parse(prefix);
                if (id == fixture.parser) {
                    EXPECT_EQ(reply != nullptr, complete) << parser.name;
                } else if (parser.headOnly) {
                    EXPECT_EQ(reply != nullptr, size >= 6) << parser.name;
                }
            }
        }
    }
}

TEST(HistoryTruncationTest, EveryPrefixIsRefusedByEveryJoinUntilWhole) {
    for (const Fixture& fixture : fixtures()) {
        SCOPED_TRACE(fixture.name);
        const ByteView whole(fixture.frame);
        for (size_t size = 0; size <= whole.size(); ++size) {
            SCOPED_TRACE("prefix " + std::to_string(size));
            for (int id = 0; id < kJoinerCount; ++id) {
                const auto fresh = joiners()[static_cast<size_t>(id)]();
                const bool taken = fresh->appendData(whole.first(size));
                EXPECT_EQ(taken, id == fixture.joiner && size == whole.size()) << "joiner " << id;
            }
            // After a first packet has been taken in, too.
            if (fixture.joiner != kNoJoiner) {
                const auto joined = joiners()[static_cast<size_t>(fixture.joiner)]();
                ASSERT_TRUE(joined->appendData(whole));
                EXPECT_EQ(joined->appendData(whole.first(size)), size == whole.size());
            }
        }
    }
}

// Counts from the wire never size anything beyond the frame.
TEST(HistoryTruncationTest, HugeCountsAreRefusedNegativeCountsTakeNothing) {
    constexpr int32_t kHuge[] = {std::numeric_limits<int32_t>::max(), 0x08000000, 0x00010000};
    for (const int32_t count : kHuge) {
        SCOPED_TRACE(count);
        for (const int16_t type : {10009, 10010, 10011, 10046, 10047}) {
            const Frame packet = historyPacket(type, count, 1, dayBar28(0));
            EXPECT_FALSE(kq::VEZItemHistoryDataResponse::objectWithData(packet));
            EXPECT_FALSE(kq::VEZItemHistoryDataResponse().appendData(packet));
        }
        EXPECT_FALSE(kq::VEZ_RequestRenewItemHistoryData_Response().appendData(
            historyPacket(10037, count, 1, dayBar28(0))));

        Frame day = dayPacket11003(0, 1, 1);
        Frame ticks = ticksPacket11036(0, 1, 1);
        Frame minute1 = minuteFrame11031(0, 1, 1);
        Frame query = queryFrame11027(1, 1);
        Frame minute = minutePacket11001({{20240314, 1, 0, 1}}, 1);
        Frame groupBars = minute;
        for (int i = 0; i < 4; ++i) {
            const auto byte = static_cast<uint8_t>(static_cast<uint32_t>(count) >> (8 * i));
            day[39 + static_cast<size_t>(i)] = byte;
            ticks[51 + static_cast<size_t>(i)] = byte;
            minute1[35 + static_cast<size_t>(i)] = byte;
            query[52 + static_cast<size_t>(i)] = byte;
            minute[47 + static_cast<size_t>(i)] = byte;
            groupBars[55 + static_cast<size_t>(i)] = byte;
        }
        EXPECT_FALSE(kq::VEZItemHisDataDayResponse().appendData(day));
        EXPECT_FALSE(kq::VEZItemTodayTradeTicksExtResponse().appendData(ticks));
        EXPECT_FALSE(kq::VEZItemMinite1Reponse::objectWithData(minute1));
        EXPECT_FALSE(kq::VEZQueryItemTradeTicksResponse::objectWithData(query));
        EXPECT_FALSE(kq::VEZItemHisDataMinuteResponse().appendData(minute));
        EXPECT_FALSE(kq::VEZItemHisDataMinuteResponse().appendData(groupBars));
    }

    const Frame negative = historyPacket(10047, -1, 0, historyTick22(0));
    const auto ticks = kq::VEZItemHistoryDataResponse::objectWithData(negative);
    ASSERT_TRUE(ticks);
    ASSERT_TRUE(ticks->tradeTicks().has_value());
    EXPECT_TRUE(ticks->tradeTicks()->empty());
    kq::VEZItemTodayTradeTicksExtResponse today;
    Frame negativeTicks = ticksPacket11036(0, 0, 1);
    negativeTicks[51] = negativeTicks[52] = negativeTicks[53] = negativeTicks[54] = 0xff;
    EXPECT_TRUE(today.appendData(negativeTicks));
    EXPECT_TRUE(today.tradeTicks().empty());
}

}  // namespace
