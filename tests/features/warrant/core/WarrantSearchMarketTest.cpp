/*
 * Runs warrant searches end to end: a WarrantSearchQuery sends its conditions through a logged-in
 * KQRDSDataManager to a local MarketDataServer, and the codes found come back through the query's
 * callback. The fixture builds this chain anew for each of its tests, from the universe and the
 * files on disk to the login. Answers arrive by way of the main queue, so the tests wait by
 * pumping it with warrantPumpUntil, which also moves the manual clock. The frames the server's
 * peer keeps show what was really sent.
 */
#include "features/warrant/core/WarrantExtHisSync.h"
#include "features/warrant/core/WarrantSearchQuery.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/KeyFigureSecurities.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/MarketHours.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/SecurityUniverse.h"
#include "localmarket/WarrantDesk.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/MadeWithoutPort.h"
#include "support/MarketDataLogin.h"
#include "support/QueuedWork.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

// Two clocks are at work. Each millisecond of waiting in vain moves the manual clock on by a whole
// second, so delays measured on it pass quickly. The limit of 20 s is taken from the real clock,
// since the manual one would use it up in 20 rounds. False means the limit passed before the
// predicate held.
bool warrantPumpUntil(const std::function<bool()>& predicate, const std::shared_ptr<ManualClock>& clock) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!MainQueue::shared().runUntil(predicate, 1ms)) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        clock->advance(1s);
    }
    return true;
}

// Copied and not cast, because the fields are not aligned: the first bound starts at byte 27. The
// size is not checked here, so the caller must have done that.
float floatAt(const Bytes& body, size_t offset) {
    float value = 0;
    std::memcpy(&value, body.data() + offset, sizeof value);
    return value;
}

int32_t intAt(const Bytes& body, size_t offset) {
    int32_t value = 0;
    std::memcpy(&value, body.data() + offset, sizeof value);
    return value;
}

// The warrant search on the real market-data chain against the local market's warrant desk.
class WarrantSearchMarketTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerQuoteMessages();
        // The universe must be complete before the steps below, since the data root and the quote
        // desk are both made from it.
        m_universe =
            std::make_unique<localmarket::SecurityUniverse>(localmarket::SecurityUniverse::generate(7));
        localmarket::KeyFigureSecurities::addTo(*m_universe);
        localmarket::WarrantDesk::addTo(*m_universe);
        const auto hours =
            std::make_shared<const localmarket::MarketHours>(localmarket::MarketHours::Mode::Session);
        std::string error;
        // The files are dated by the same MarketHours the quote desk gets, so both agree on what
        // today is.
        ASSERT_TRUE(localmarket::DataRootWriter::write(
            *m_universe, m_dir / "root", &error,
            hours->today(localmarket::SecurityUniverse::Exchange::HongKong)))
            << error;
        m_quotes = std::make_shared<localmarket::QuoteDesk>(*m_universe, 7, 20.0, hours);
        m_server = std::make_unique<localmarket::MarketDataServer>(
            localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "root");
        m_server->attachQuoteDesk(m_quotes);
        ASSERT_TRUE(m_server->start(0, &error)) << error;
        // Switched on before the login, so that the requests of the tests are among the frames
        // kept.
        m_server->peer().setLogging(true);
        m_manager = KQRDSDataManager::create(m_clock, m_center);
        auto group = std::make_shared<CMarketGroup>();
        group->addMarketWithType('E', (m_dir / "market").string(), "HK");
        m_manager->cacheManager()->setMarketGroup(group);
        // The login needs the main queue to run while it waits, so it is given the pump. No
        // communicator comes back if it fails, and `error` then says why.
        m_smart = logInDemoToMarketData(
            *m_manager, m_clock, *m_server, "warrants",
            [this](const auto& p) { return warrantPumpUntil(p, m_clock); }, &error);
        ASSERT_TRUE(m_smart) << error;
    }
    // Runs even when an ASSERT in SetUp stopped halfway, hence the null checks. The order matters:
    // queries, link, manager, what they queued, and the server last.
    void TearDown() override {
        // The callbacks write into Heard objects of the test body, which are gone by now, so the
        // queries are dropped before the main queue is drained below.
        m_queries.clear();
        if (m_smart) m_smart->disConnectServer();
        if (m_manager) m_manager->setCommunicator(nullptr);
        m_manager.reset();
        // What the links' and screens' ends queued runs before the next test.
        kq::test::drainMainQueue();
        if (m_server) m_server->stop();
    }

    // Holds the last answer and the number of answers; the count tells an empty result from none
    // at all and shows when a search is answered twice.
    struct Heard {
        int calls = 0;
        std::string code;
        std::string name;
        std::vector<std::string> items;
    };

    // Makes a search that reports into `heard`, which is held by reference and must live as long
    // as an answer can still come. The query is also kept in m_queries, so it lives until TearDown
    // whatever the caller does with the pointer.
    std::shared_ptr<WarrantSearchQuery> query(const std::string& code, const std::string& name,
                                              Heard& heard) {
        auto q = std::make_shared<WarrantSearchQuery>(m_manager);
        q->setModel(VQWarrantSearchModel(code, name));
        q->setCallBack(
            [&heard](const std::string& c, const std::string& n, const std::vector<std::string>& items) {
                ++heard.calls;
                heard.code = c;
                heard.name = n;
                heard.items = items;
            });
        m_queries.push_back(q);
        return q;
    }

    // Counts all search requests since the fixture started, not just those of one query.
    size_t requestsReceived() const {
        return m_server->peer().frames(localmarket::WarrantDesk::kTypeRequest).size();
    }

    // Members are destroyed in reverse order, so the directory goes last, after the server whose
    // data root lies in it.
    TempDir m_dir;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::unique_ptr<localmarket::SecurityUniverse> m_universe;
    std::shared_ptr<localmarket::QuoteDesk> m_quotes;
    std::unique_ptr<localmarket::MarketDataServer> m_server;
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<KQSmartCommunicator> m_smart;
    std::vector<std::shared_ptr<WarrantSearchQuery>> m_queries;
};

TEST_F(WarrantSearchMarketTest, UntouchedConditionsFindEveryWarrant) {
    Heard heard;
    auto q = query("EHSI", "恒生指数", heard);
    // New conditions have an empty issuer; this puts in the text whose bytes are checked below.
    q->conditions().setIssue(WarrantSearchConditions::kAllIssuers);
    ASSERT_TRUE(q->requestFromServer());
    EXPECT_TRUE(q->isSearching());
    ASSERT_TRUE(warrantPumpUntil([&] { return heard.calls > 0; }, m_clock));
    EXPECT_FALSE(q->isSearching());
    EXPECT_EQ(heard.code, "EHSI");
    EXPECT_EQ(heard.name, "恒生指数");
    EXPECT_EQ(heard.items, localmarket::WarrantDesk::warrantsOf("EHSI"));

    // What went out: the underlying, "所有" in GB18030 and the record's defaults.
    const auto frames = m_server->peer().frames(localmarket::WarrantDesk::kTypeRequest);
    ASSERT_EQ(frames.size(), 1u);
    const Bytes& body = frames.front().body;
    // The fields add up to this: 9 bytes of code, 5 of issuer, 1 of kind, three integers (12) and
    // twenty floats (80) make 107. The reads below rely on it.
    ASSERT_EQ(body.size(), 107u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(body.data())), "EHSI");
    // Two characters of two bytes each, then the closing zero.
    EXPECT_EQ(toHex(Bytes(body.begin() + 9, body.begin() + 14)), "cbf9d3d000");
    EXPECT_EQ(body[14], 'W');
    for (const size_t offset : {15u, 19u, 23u}) {
        EXPECT_EQ(intAt(body, offset), 0) << offset;
    }
    // Ten ranges, each a lower bound followed by an upper, so even places hold the lower one. The
    // last float starts at 27 + 19 * 4 = 103 and ends the body at 107.
    for (size_t bound = 0; bound < 20; ++bound) {
        EXPECT_EQ(floatAt(body, 27 + bound * 4), bound % 2 == 0 ? -1000000.0f : 1000000.0f) << bound;
    }
}

TEST_F(WarrantSearchMarketTest, NarrowedSearchFindsOnlyTheMatchingWarrants) {
    struct Case {
        const char* what;
        std::function<void(WarrantSearchConditions&)> narrow;
        std::vector<std::string> expected;
    };
    // Each case gets a query of its own, so no condition carries over to the next.
    const std::vector<Case> cases = {
        {"puts", [](WarrantSearchConditions& c) { c.setCallPutPosition(3); }, {"E15004", "E15005", "E15006"}},
        {"one issuer", [](WarrantSearchConditions& c) { c.setIssue("法兴"); }, {"E15002", "E15005"}},
        {"strikes 19000 to 20000",
         [](WarrantSearchConditions& c) {
             c.setBound(WarrantSearchConditions::Range::Strike, false, "19000");
             c.setBound(WarrantSearchConditions::Range::Strike, true, "20000");
         },
         {"E15001", "E15002", "E15004"}},
        {"calls by volatility from 24.5 %",
         [](WarrantSearchConditions& c) {
             // Position 2 stands for calls and 3, used above, for puts. Both conditions must hold,
             // so a put with a high enough volatility is not found.
             c.setCallPutPosition(2);
             c.setBound(WarrantSearchConditions::Range::Volatility, false, "24.5");
         },
         {"E15002", "E15003"}},
    };
    for (const Case& c : cases) {
        Heard heard;
        auto q = query("EHSI", "恒生指数", heard);
        q->conditions().setIssue(WarrantSearchConditions::kAllIssuers);
        // Runs after the issuer is set to all, so the case that names one issuer replaces it.
        c.narrow(q->conditions());
        ASSERT_TRUE(q->requestFromServer());
        ASSERT_TRUE(warrantPumpUntil([&] { return heard.calls > 0; }, m_clock)) << c.what;
        EXPECT_EQ(heard.items, c.expected) << c.what;
    }
}

TEST_F(WarrantSearchMarketTest, AnswersForAnotherUnderlyingAreNotHeard) {
    Heard index;
    Heard stock;
    auto first = query("EHSI", "恒生指数", index);
    auto second = query("E00388", "港联交易", stock);
    // Both requests go out before the queue is pumped, so two answers are on their way at once and
    // each search has to pick its own by the underlying.
    ASSERT_TRUE(first->requestFromServer());
    ASSERT_TRUE(second->requestFromServer());
    ASSERT_TRUE(warrantPumpUntil([&] { return index.calls > 0 && stock.calls > 0; }, m_clock));
    // Both answers are in: neither search took the other's, and each heard its own once.
    ASSERT_TRUE(warrantPumpUntil([&] { return requestsReceived() == 2; }, m_clock));
    // The server answers in turn on the one link: once a later search's answer is in, any second answer to
    // the first two would have come before it.
    Heard later;
    // This asks for the same underlying as the first search. Its answer would fit that one too, so
    // index.calls staying at 1 also shows that a search already answered does not listen on.
    auto after = query("EHSI", "恒生指数", later);
    ASSERT_TRUE(after->requestFromServer());
    ASSERT_TRUE(warrantPumpUntil([&] { return later.calls > 0; }, m_clock));
    EXPECT_EQ(index.calls, 1);
    EXPECT_EQ(stock.calls, 1);
    EXPECT_EQ(stock.items, localmarket::WarrantDesk::warrantsOf("E00388"));
    EXPECT_EQ(index.items, localmarket::WarrantDesk::warrantsOf("EHSI"));

    // Without an underlying code nothing goes out.
    Heard none;
    // An empty code and a query that was never given a model are both refused by the return value,
    // so there is no answer to wait for.
    auto empty = query("", "", none);
    EXPECT_FALSE(empty->requestFromServer());
    auto missing = std::make_shared<WarrantSearchQuery>(m_manager);
    EXPECT_FALSE(missing->requestFromServer());
}

// The search and the history sync are made with their market-data port; one made without fails at once,
// naming itself.
TEST(WarrantPortTest, MadeWithoutItsPortItFailsAtOnce) {
    // The search is made by its constructor and the sync by create; each label is the name the
    // failure has to carry.
    const std::vector<test::PortlessMaker> makers = {
        {"WarrantSearchQuery", [] { WarrantSearchQuery query(nullptr); }},
        {"WarrantExtHisSync", [] { WarrantExtHisSync::create(nullptr); }},
    };
    test::expectEachFailsWithoutItsPort(makers);
}

}  // namespace
}  // namespace kq::test
