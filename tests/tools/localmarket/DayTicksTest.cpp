/*
 * Follows a security's trades of the day from the quote desk to a client, both as single pushes on
 * an open channel and as the reply to a request for today's ticks. The fixture runs a real
 * MarketDataServer with a logged-in loopback client, and the tests move the market by hand through
 * trade. A request tells the server which ticks the client holds; the reply is then either the
 * whole day or what follows the held ticks. The last test drives DayTicks directly, without a
 * server, to check how a long day is cut into packets and how a new date starts over.
 */
#include "localmarket/DayTicks.h"

#include "LoopbackClient.h"
#include "Records.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtRequest.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "peers/FrameBuilder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

using localmarket::DayTicks;
using localmarket::DemoAccounts;
using localmarket::MarketDataServer;
using localmarket::QuoteDesk;
using localmarket::SecurityUniverse;
using test::LoopbackClient;
using Ticks = VEZItemTodayTradeTicksExtResponse::TradeTicks;

constexpr const char* kCode = "E00700";
// The number of rounds handed to the desk in one step of trade. The security can trade several
// times within one step.
constexpr size_t kRounds = 3000;

// Packets of one reply joined as the terminal joins them, up to the flagged one.
std::shared_ptr<VEZItemTodayTradeTicksExtResponse> join(const std::vector<Bytes>& packets) {
    // Null covers both a packet that appendData refuses and a run of packets that ends without the
    // finishing flag, so a non-null result is a complete reply.
    auto reply = std::make_shared<VEZItemTodayTradeTicksExtResponse>();
    for (const auto& packet : packets) {
        if (!reply->appendData(packet)) return nullptr;
    }
    return reply->isFinished() ? reply : nullptr;
}

// The request that says the client holds `held`.
Bytes requestHolding(const Ticks& held) {
    VEZItemTodayTradeTicksExtRequest request;
    request.setItemCode(kCode);
    // With nothing held the fields stay unset, as front and back need a non-empty list. Otherwise
    // the request carries just the two end ticks and the count, so a difference in the middle of
    // the list is not told to the server.
    if (!held.empty()) {
        request.setFirstTick(held.front());
        request.setLastTick(held.back());
        request.setTickCount(static_cast<int32_t>(held.size()));
    }
    return request.toData();
}

// Gives each test its own desk, server and connected client. An assertion that fails in SetUp
// keeps the test body from running, so the tests use m_client and m_index without checking them
// again.
class DayTicksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A rate so low that the desk's own clock moves nothing: the test moves the market.
        m_desk = std::make_shared<QuoteDesk>(m_universe, 11, 1e-9);
        m_server = std::make_unique<MarketDataServer>(DemoAccounts::parse("demo:demo1234"), m_dir.path());
        // The desk is attached before the server starts, so no client can connect to a server that
        // has no quotes yet.
        m_server->attachQuoteDesk(m_desk);
        std::string error;
        // Port 0 lets the system choose a free port, which is read back through port() for the
        // client.
        ASSERT_TRUE(m_server->start(0, &error)) << error;
        m_client = LoopbackClient::connect(m_server->port());
        ASSERT_TRUE(m_client);
        ASSERT_TRUE(m_client->send(test::Records::loginA(11017, "demo", "demo1234")));
        // Waiting for the answer to the login ensures that the requests of the test come after it.
        ASSERT_TRUE(m_client->take(10002));
        const auto* security = m_universe.find(kCode);
        ASSERT_TRUE(security);
        // The desk addresses securities by position in the universe, so the pointer from find is
        // turned into an offset from the start of the list.
        m_index = static_cast<size_t>(security - m_universe.securities().data());
    }

    // The whole reply to a today's-ticks request, read off the socket.
    std::shared_ptr<VEZItemTodayTradeTicksExtResponse> ask(const Ticks& held) {
        // Null means that the send failed, that no further packet arrived, or that a packet was
        // refused. The loop ends on the finishing flag inside the reply, so the number of packets
        // need not be known.
        if (!m_client->send(requestHolding(held))) return nullptr;
        auto reply = std::make_shared<VEZItemTodayTradeTicksExtResponse>();
        while (!reply->isFinished()) {
            const auto packet = m_client->take(DayTicks::kTypeReply);
            if (!packet || !reply->appendData(*packet)) return nullptr;
        }
        return reply;
    }

    // Moves the market until the security has traded at least `count` more times.
    void trade(size_t count) {
        // The target is fixed before the market moves, but the last step may pass it: asking for 5
        // more from 0 can end at 7. Tests therefore read the count from the desk again instead of
        // relying on the number they asked for.
        const size_t target = m_desk->dayTicks().count(m_index) + count;
        while (m_desk->dayTicks().count(m_index) < target) m_desk->tick(kRounds);
    }

    // Members are destroyed in reverse order, so the client and the server go before the desk
    // pointer, the temporary directory and the universe they were set up with. Keep the universe
    // first when adding members.
    const SecurityUniverse m_universe = SecurityUniverse::generate(11);
    test::TempDir m_dir;
    std::shared_ptr<QuoteDesk> m_desk;
    std::unique_ptr<MarketDataServer> m_server;
    std::shared_ptr<LoopbackClient> m_client;
    size_t m_index = 0;
};

TEST_F(DayTicksTest, AnOpenChannelPushesEveryTradeAsANumberedTick) {
    ASSERT_TRUE(m_client->send(RDSREQUEST_ITEM_CHANNELRequest(kCode, 1, 8).toData()));
    // The answer is awaited before any trade, so that the channel is open when the first tick is
    // made.
    ASSERT_TRUE(m_client->take(11041));
    trade(5);
    // The desk counts from the start of the day. This equals the number of pushes because nothing
    // has traded before the channel opened.
    const auto pushed = static_cast<int>(m_desk->dayTicks().count(m_index));
    // A negative value marks that no tick has been seen yet, so the first one is not compared with
    // a predecessor.
    int64_t previous = -1;
    for (int i = 0; i < pushed; ++i) {
        const auto frame = m_client->take(QuoteDesk::kTypeTickPush);
        ASSERT_TRUE(frame) << i;
        const auto push = VEZItemTodayTradeTicksExtResponse::objectWithData(*frame);
        ASSERT_TRUE(push);
        EXPECT_EQ(push->stockCode(), kCode);
        ASSERT_EQ(push->tradeTicks().size(), 1u);
        const auto& tick = *push->tradeTicks().front();
        EXPECT_EQ(tick.type(), ' ');  // an automatch: charted and counted
        EXPECT_GT(tick.price(), 0);
        EXPECT_GT(tick.shares(), 0);
        // Both sides are brought to float, the precision of the price, before they are compared.
        EXPECT_FLOAT_EQ(static_cast<float>(tick.turnover()),
                        static_cast<float>(tick.shares()) * tick.price());
        if (previous >= 0) {
            EXPECT_EQ(tick.tickId(), previous + 1);
        }
        previous = tick.tickId();
    }
    // The last push is the security's last trade.
    const auto quote = m_desk->simulation().quote(m_index);
    EXPECT_EQ(previous, quote.trades);

    // Closed, the channel pushes no more ticks.
    ASSERT_TRUE(m_client->send(RDSREQUEST_ITEM_CHANNELRequest(kCode, 0, 8).toData()));
    // This round trip separates closing the channel from the next trade. The test awaits no answer
    // to the closing request itself, so the reply to a later frame on the same connection shows
    // how far the server has read.
    ASSERT_TRUE(m_client->send(peers::FrameBuilder(10012).i32(0).build()));
    ASSERT_TRUE(m_client->take(10013));
    trade(1);
    // The wait is bounded because the expected outcome is that nothing comes.
    EXPECT_FALSE(m_client->take(QuoteDesk::kTypeTickPush, std::chrono::milliseconds(200)));
}

TEST_F(DayTicksTest, TheTicksRequestAnswersTheDaySoFarThenOnlyWhatFollows) {
    trade(20);
    const auto whole = ask({});
    ASSERT_TRUE(whole);
    // A reference into the reply, which stays valid because whole lives to the end of the test.
    const auto& day = whole->tradeTicks();
    ASSERT_EQ(day.size(), m_desk->dayTicks().count(m_index));
    const auto& verify = whole->getVerify();
    EXPECT_EQ(verify.startID, day.front()->tickId());
    EXPECT_EQ(verify.endID, day.back()->tickId());
    EXPECT_EQ(verify.tickSize, static_cast<int32_t>(day.size()));
    EXPECT_EQ(day.back()->tickId(), m_desk->simulation().quote(m_index).trades);
    EXPECT_EQ(day.back()->type(), ' ');
    // Steps of exactly one mean that no trade is missing or repeated between the two ends checked
    // above.
    for (size_t i = 1; i < day.size(); ++i) {
        EXPECT_EQ(day[i]->tickId(), day[i - 1]->tickId() + 1);
    }

    // The terminal's tick store takes the day, then the increment onto its end.
    const auto stock = CStock::create();
    stock->baseInfo()->setItemcode(std::string(kCode));
    // Repacks the reply's verify record into the form the tick store takes. The result is kept in
    // a variable because updateTickData wants its address.
    const auto ids = [](const TickVerify& v) {
        return CStock::TickVerifyIDs{v.date, v.startID, v.endID, v.tickSize};
    };
    auto held = ids(verify);
    ASSERT_EQ(stock->updateTickData(day, &held), 1);

    trade(7);
    const auto more = ask(day);
    ASSERT_TRUE(more);
    // The reply carries just the new ticks, while its verify record counts the whole day: with 20
    // held and 7 traded since, it brings 7 ticks and a tickSize of 27.
    ASSERT_EQ(more->tradeTicks().size(), m_desk->dayTicks().count(m_index) - day.size());
    EXPECT_EQ(more->tradeTicks().front()->tickId(), day.back()->tickId() + 1);
    EXPECT_EQ(more->getVerify().tickSize, static_cast<int32_t>(m_desk->dayTicks().count(m_index)));
    held = ids(more->getVerify());
    ASSERT_EQ(stock->updateTickData(more->tradeTicks(), &held), 1);
    EXPECT_EQ(stock->getTickData().size(), m_desk->dayTicks().count(m_index));

    // Nothing new: an empty, finished reply.
    const auto none = ask(stock->getTickData());
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->tradeTicks().empty());
}

TEST_F(DayTicksTest, HeldTicksThatAreNotTheServersGetTheWholeDay) {
    trade(10);
    const auto whole = ask({});
    ASSERT_TRUE(whole);
    const Ticks day = whole->tradeTicks();
    // Each held list differs from the server's day at one end.
    struct Case {
        const char* what;
        // Receives the first and last held ticks, the two that requestHolding sends. The count
        // stays correct in every case, so one altered field alone must make the server reject the
        // list.
        std::function<void(ItemTradeTick&, ItemTradeTick&)> change;
    };
    const std::vector<Case> cases = {
        {"first number", [](ItemTradeTick& first, ItemTradeTick&) { first.setTickId(first.tickId() + 1); }},
        {"last price", [](ItemTradeTick&, ItemTradeTick& last) { last.setPrice(last.price() + 1); }},
        {"date", [](ItemTradeTick&, ItemTradeTick& last) { last.setDate(last.date() - 1); }},
    };
    for (const auto& c : cases) {
        Ticks held;
        // Each tick is cloned, since copying the list would share the tick objects and carry one
        // case's change into the next.
        for (const auto& tick : day) held.push_back(std::make_shared<ItemTradeTick>(*tick));
        c.change(*held.front(), *held.back());
        const auto reply = ask(held);
        ASSERT_TRUE(reply) << c.what;
        // Nothing has traded since the day was fetched, so a reply of what follows would be empty.
        // The full count shows that the held list was not accepted.
        EXPECT_EQ(reply->tradeTicks().size(), m_desk->dayTicks().count(m_index)) << c.what;
    }
}

// However long the day runs, the record starts at the day's first trade: a client joining late is served
// the whole day, the first tick the one the verify record names.
TEST(DayTicks, ALongDayGoesInFlaggedPacketsAndKeepsTheWholeDay) {
    // Room for one security, addressed as index 0 below.
    DayTicks ticks(1);
    // Twelve full packets and a remainder of five, so that the last packet is a partly filled one
    // if a packet takes more than five ticks.
    const size_t total = 12 * DayTicks::kTicksPerPacket + 5;
    for (size_t i = 1; i <= total; ++i) {
        DayTicks::Tick tick;
        // Ten consecutive ticks share a frame time, for example ticks 10 to 19 all get 1, so the
        // number and not the time tells them apart.
        tick.frameTime = static_cast<uint16_t>(i / 10);
        tick.price = 10.0f + static_cast<float>(i % 7) / 100;
        tick.shares = 100;
        tick.turnover = tick.price * 100;
        // The number is narrowed to sixteen bits, so total has to stay below 65536 for the checks
        // on the last number to hold.
        tick.id = static_cast<uint16_t>(i);
        ticks.record(0, 20261217, tick);
    }
    VEZItemTodayTradeTicksExtRequest withCode;
    withCode.setItemCode(kCode);
    const auto packets = ticks.reply(0, kCode, withCode.toData());
    // Division rounded up, so that the remainder gets a packet of its own: twelve full ones and
    // the rest make 13.
    const size_t expected = (total + DayTicks::kTicksPerPacket - 1) / DayTicks::kTicksPerPacket;
    ASSERT_EQ(packets.size(), expected);
    for (size_t i = 0; i < packets.size(); ++i) {
        // Byte 50 carries the finishing flag, which must be 1 in the last packet and 0 in those
        // before it, or a reader would stop early.
        EXPECT_EQ(packets[i][50], i + 1 == packets.size() ? 1 : 0);
    }
    const auto reply = join(packets);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->tradeTicks().size(), total);
    EXPECT_EQ(reply->getVerify().startID, 1);
    EXPECT_EQ(reply->getVerify().endID, static_cast<int32_t>(total));
    EXPECT_EQ(reply->getVerify().tickSize, static_cast<int32_t>(total));
    EXPECT_EQ(reply->tradeTicks().front()->tickId(), 1);
    EXPECT_EQ(reply->tradeTicks().front()->date(), 20261217);
    EXPECT_EQ(reply->stockCode(), kCode);
    size_t read = 0;
    // Only the size is taken out of the callback; the span itself is not kept beyond the call.
    ticks.read(0, [&](std::span<const DayTicks::Tick> day) { read = day.size(); });
    EXPECT_EQ(read, total);

    // A new date starts the record again.
    ticks.record(0, 20261218,
                 DayTicks::Tick{.frameTime = 1, .price = 10, .shares = 100, .turnover = 1000, .id = 1});
    // Recording a tick with another date is enough to drop the earlier day; no separate reset is
    // called, and the numbering can begin at 1 again.
    EXPECT_EQ(ticks.count(0), 1u);
    EXPECT_EQ(join(ticks.reply(0, kCode, withCode.toData()))->getVerify().date, 20261218);
}

}  // namespace
}  // namespace kq
