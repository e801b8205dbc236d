/*
 * Checks the broker queue in two ways: the layout that fillQueue writes, over many draws from one
 * fixed random seed, and the reply a logged-in client gets from a running server. The fixture
 * attaches a quote desk to the server, starts it and logs in, and its tests then send their
 * requests through ask. Both parts hold their queues to expectWellFormed, so a queue that came
 * over the connection meets the same layout rules as one made directly.
 */
#include "localmarket/BrokerQueueDesk.h"

#include "LoopbackClient.h"
#include "Records.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/history/VEZItemBrokersListRequest.h"
#include "marketdata/messages/history/VEZItemBrokersListResponse.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace kq {
namespace {

using localmarket::BrokerQueueDesk;
using localmarket::DataRootWriter;
using localmarket::DemoAccounts;
using localmarket::MarketDataServer;
using localmarket::QuoteDesk;
using localmarket::SecurityUniverse;
using test::LoopbackClient;

// The upper bound is exclusive: brokerNumber(kBrokerCount) is the first number past the last
// broker's range. Numbers between two brokers' first seats count as published too.
bool isPublishedSeat(int16_t value) {
    return value >= DataRootWriter::brokerNumber(0) &&
           value < DataRootWriter::brokerNumber(DataRootWriter::kBrokerCount);
}

// What a side must look like: seats of the published ranges, 32767 or the unlisted seat, markers -1, -2, … in
// order, each marker one deeper than the one before, and nothing but zeros once the queue has ended.
void expectWellFormed(const BrokerQueueDesk::Queue& queue) {
    // Starting from 0 makes -1 the only marker that can come first. A side such as seat, -1, -2,
    // seat, 0, 0 passes: the two markers in a row are a level without seats.
    int16_t deepest = 0;
    bool ended = false;
    for (const int16_t value : queue) {
        if (value == 0) {
            ended = true;
            continue;
        }
        // Zeros may only form the tail, so a seat or a marker after the first zero fails here.
        EXPECT_FALSE(ended) << "an entry after the queue's end";
        if (value < 0) {
            EXPECT_EQ(value, deepest - 1);
            deepest = value;
        } else {
            EXPECT_TRUE(isPublishedSeat(value) || value == BrokerQueueDesk::kUndisclosedSeat ||
                        value == BrokerQueueDesk::kUnlistedSeat)
                << value;
        }
    }
}

// No single queue has to show every feature, so the flags gather what was seen over all 400 draws.
// The fixed seed makes each run see the same queues.
TEST(BrokerQueueLayoutTest, SidesSpanLevelsWithMarkersAndEmptyTails) {
    std::mt19937 random(5);
    BrokerQueueDesk::Brokers brokers{};
    brokers.fill(8);
    bool sawMarker = false, sawEmptyTail = false, sawUndisclosed = false, sawEmptyLevel = false;
    bool sawUnlisted = false;
    for (int i = 0; i < 400; ++i) {
        BrokerQueueDesk::Queue queue{};
        BrokerQueueDesk::fillQueue(queue, brokers, random);
        expectWellFormed(queue);
        EXPECT_GT(queue[0], 0) << "the best price always has its seats";
        for (size_t p = 0; p < queue.size(); ++p) {
            sawMarker |= queue[p] < 0;
            sawUndisclosed |= queue[p] == BrokerQueueDesk::kUndisclosedSeat;
            sawUnlisted |= queue[p] == BrokerQueueDesk::kUnlistedSeat;
            // Two neighbouring markers enclose a level with no seats; the test on p keeps the look
            // back inside the array.
            sawEmptyLevel |= p > 0 && queue[p] < 0 && queue[p - 1] < 0;
        }
        sawEmptyTail |= queue.back() == 0;
    }
    EXPECT_TRUE(sawMarker);
    EXPECT_TRUE(sawEmptyTail);
    EXPECT_TRUE(sawUndisclosed);
    EXPECT_TRUE(sawUnlisted);
    EXPECT_TRUE(sawEmptyLevel);
}

class BrokerQueueDeskTest : public ::testing::Test {
protected:
    // The desk is attached before the server starts, and port 0 lets the system choose a free
    // port, which is read back for the client. The log-in reply is taken here so that the tests
    // begin with a connection that is already logged in.
    void SetUp() override {
        m_desk = std::make_shared<QuoteDesk>(m_universe, 11, 1e-9);
        m_server = std::make_unique<MarketDataServer>(DemoAccounts::parse("demo:demo1234"), m_dir.path());
        m_server->attachQuoteDesk(m_desk);
        std::string error;
        ASSERT_TRUE(m_server->start(0, &error)) << error;
        m_client = LoopbackClient::connect(m_server->port());
        ASSERT_TRUE(m_client);
        ASSERT_TRUE(m_client->send(test::Records::loginA(11017, "demo", "demo1234")));
        ASSERT_TRUE(m_client->take(10002));
    }

    // Empty both when the request can't be sent and when no reply of the expected type is taken.
    std::optional<Bytes> ask(const std::string& code) {
        VEZItemBrokersListRequest request;
        request.setItemCode(code);
        if (!m_client->send(request.toData())) return std::nullopt;
        return m_client->take(BrokerQueueDesk::kTypeReply);
    }

    const SecurityUniverse m_universe = SecurityUniverse::generate(11);
    test::TempDir m_dir;
    std::shared_ptr<QuoteDesk> m_desk;
    std::unique_ptr<MarketDataServer> m_server;
    std::shared_ptr<LoopbackClient> m_client;
};

TEST_F(BrokerQueueDeskTest, TheRequestIsAnsweredWithBothSidesOfTheSimulatedQueue) {
    const auto* tencent = m_universe.find("E00700");
    ASSERT_TRUE(tencent);
    const auto frame = ask("E00700");
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->size(), VEZItemBrokersListResponse::kReplyFrameSize);
    const auto reply = VEZItemBrokersListResponse::objectWithData(*frame);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->itemCode(), "E00700");
    ASSERT_TRUE(reply->bid() && reply->ask());
    // find points into the universe's own list, so the distance from the list's start is the
    // security's index in the simulation.
    const auto quote =
        m_desk->simulation().quote(static_cast<size_t>(tencent - m_universe.securities().data()));
    EXPECT_EQ(*reply->bid(), quote.bidQueue);
    EXPECT_EQ(*reply->ask(), quote.askQueue);
    expectWellFormed(*reply->bid());
    expectWellFormed(*reply->ask());
}

TEST_F(BrokerQueueDeskTest, ACodeOutsideHongKongGetsTheReplyWithoutAQueue) {
    // The frame still has its full size, but objectWithData makes no object of it. The client is
    // answered rather than left waiting.
    for (const std::string code : {"B600000", "E99999X"}) {
        const auto frame = ask(code);
        ASSERT_TRUE(frame) << code;
        EXPECT_EQ(frame->size(), VEZItemBrokersListResponse::kReplyFrameSize);
        EXPECT_FALSE(VEZItemBrokersListResponse::objectWithData(*frame)) << code;
    }
}

}  // namespace
}  // namespace kq
