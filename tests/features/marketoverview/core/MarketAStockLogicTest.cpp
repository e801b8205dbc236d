/*
 * Drives MarketAStockLogic over real secure connections and checks which block it calls, on which
 * thread and with what reply. Each request gets the two blocks of an Outcome; the exchange runs in
 * the background, the block is queued for the main queue, and the test has to run that queue
 * through wait() or runUntil() before it reads the result. One fixture talks to the whole local
 * market server, the other to a peer whose replies can be replaced by faults. Both redirect
 * process-wide client settings, which TearDown puts back, so tests using them cannot share a
 * process in parallel.
 */
#include "features/marketoverview/core/MarketAStockLogic.h"

#include "HttpTestEnvironment.h"
#include "http/HttpReloginHandler.h"
#include "http/RequestManager.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/HeadPageDesk.h"
#include "localmarket/LocalApiServer.h"
#include "localmarket/LocalMarketSettings.h"
#include "peers/HttpApiPeer.h"
#include "peers/TestCertificateAuthority.h"
#include "platform/HttpClient.h"
#include "platform/MainQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using peers::HttpApiPeer;

// An upper limit for a wait, longer than the client time-outs the fault test sets (0.5 and 10), so
// a request can end in its own time-out before the test gives up.
constexpr auto kPatience = 20s;

// Which block ran, how often, on which thread, with what.
template <class Reply>
struct Outcome {
    // Counters instead of flags, so that a block called twice shows up as 2 where a test expects
    // 1. They are atomic because a block can run on another thread than the one that reads them.
    std::atomic<int> successes = 0;
    std::atomic<int> failures = 0;
    // Starts as true and is only ever narrowed, so it means something only once done() holds.
    std::atomic<bool> onMainThread = true;
    // Not atomic itself: read it only after done() has returned true, which makes the write in
    // note() visible.
    std::shared_ptr<Reply> reply;

    // The returned block captures this, so the Outcome must stay alive until the block has run.
    // Its atomic members make it impossible to copy, which keeps the captured address valid.
    MarketAStockLogic::Block<Reply> success() {
        return [this](std::shared_ptr<Reply> r) { note(std::move(r), successes); };
    }
    MarketAStockLogic::Block<Reply> failed() {
        return [this](std::shared_ptr<Reply> r) { note(std::move(r), failures); };
    }
    // Either block ends the wait, so a request that fails is noticed at once and not after the
    // full patience; which one ran is left to the counters.
    bool done() const { return successes + failures > 0; }
    // Runs the main queue on the calling thread until a block has been called. Sleeping here
    // instead would keep the block from running, as it waits for that very queue.
    bool wait() const {
        return MainQueue::shared().runUntil([this] { return done(); }, kPatience);
    }

private:
    void note(std::shared_ptr<Reply> r, std::atomic<int>& count) {
        onMainThread = onMainThread && MainQueue::isMainThread();
        reply = std::move(r);
        // The count goes up last. done() looks at the counts, so raising them earlier could let
        // another thread read reply before it is set.
        ++count;
    }
};

// Stands in for the log-in handler and only counts, so an expired session can be observed without
// a log-in taking place. The counter is atomic because the call may come from a background thread.
class RecordingRelogin : public HttpReloginHandler {
public:
    void removeCacheFromDisk() override {}
    void loginInBackground() override { ++logins; }
    std::atomic<int> logins = 0;
};

// Points the client at a server and trusts its authority.
class HeadPageServiceTest : public test::HttpTestEnvironment {
protected:
    void useServer(const std::string& baseUrl, const std::string& caFile) {
        // Has to be read before the next line replaces it, or TearDown would restore the test's
        // own file.
        m_previousCaFile = HttpClient::caFile();
        HttpClient::setCaFile(caFile);
        ResponseServersDomain::Hosts hosts;
        hosts.mainApiHost = baseUrl.substr(baseUrl.find("://") + 3);
        ResponseServersDomain::setHosts(hosts);
    }
    // The handler, time-out and authority file are static settings that outlive the fixture; left
    // in place they would change how later tests behave. The base class is torn down last, in the
    // reverse order of SetUp.
    void TearDown() override {
        RequestManager::setReloginHandler(nullptr);
        RequestManager::setDefaultTimeOut(RequestManager::kDefaultTimeOut);
        HttpClient::setCaFile(m_previousCaFile);
        HttpTestEnvironment::TearDown();
    }

    std::string m_previousCaFile;
};

// The local market's API, as the terminal meets it.
class HeadPageLocalMarketTest : public HeadPageServiceTest {
protected:
    void SetUp() override {
        HeadPageServiceTest::SetUp();
        m_api = std::make_unique<localmarket::LocalApiServer>(
            localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "ca");
        std::string error;
        ASSERT_TRUE(m_api->start(0, {}, &error)) << error;
        // Only after start() has succeeded, because the address and the authority file are those
        // of the running server.
        useServer(m_api->baseUrl(), m_api->caCertFile().string());
    }
    void TearDown() override {
        // The server stops while the client still has this test's settings; only then are these
        // put back.
        m_api->stop();
        HeadPageServiceTest::TearDown();
    }

    // Requests one page and returns the reply of whichever block ran. The expectations do not end
    // the helper, so after a time-out it returns null; callers therefore assert the page before
    // using it.
    std::shared_ptr<ResponseMarketHeadPage> headPage(int32_t market) {
        Outcome<ResponseMarketHeadPage> outcome;
        MarketAStockLogic::setMarket(market, outcome.success(), outcome.failed());
        // The exchange runs elsewhere and the block waits for the main queue.
        EXPECT_FALSE(outcome.done());
        // The outcome lives on this stack frame and its blocks point to it, so the wait has to
        // come before the return.
        EXPECT_TRUE(outcome.wait());
        EXPECT_EQ(outcome.successes, 1);
        EXPECT_EQ(outcome.failures, 0);
        EXPECT_TRUE(outcome.onMainThread);
        return outcome.reply;
    }

    std::unique_ptr<localmarket::LocalApiServer> m_api;
};

// Takes one code for each of the letters E, B, A and N, so a missing status for one market is
// reported with its code. The assertion protects the access to element 0; when it fails it leaves
// only this helper and the calling test goes on.
void expectStates(const ResponseMarketHeadPage& page) {
    ASSERT_EQ(page.m_marketInfos().size(), 1u);
    const MarketInfo& states = page.m_marketInfos()[0];
    for (const char* code : {"E00700", "B600000", "A000001", "NAAPL"}) {
        EXPECT_FALSE(states.getStatusWithStockCode(code, 1).empty()) << code;
    }
    // The same code again under the futures category, which reads a different status from the
    // category 1 used above.
    EXPECT_FALSE(states.getStatusWithStockCode("E00700", MarketInfo::kHongKongFuturesCategory).empty());
}

// Checks the page for content, not for exact figures. The positions do matter: the third sorted
// block must be the A and H pairs, and the three entries of m_future must hold individual stocks,
// futures and CBBC in this order.
TEST_F(HeadPageLocalMarketTest, HongKongPageFillsEveryModel) {
    const auto page = headPage(MarketAStockLogic::kMarketHK);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->result(), 1);
    ASSERT_FALSE(page->m_index().empty());
    EXPECT_FALSE(page->m_index()[0].m_price()->empty());
    ASSERT_FALSE(page->m_hotBlocks().empty());
    EXPECT_TRUE(page->m_hotBlocks()[0].m_headItem().has_value());
    EXPECT_FALSE(page->m_hotBlocksName()->empty());
    ASSERT_EQ(page->m_blocksSort().size(), 3u);
    const BlockSort& rise = page->m_blocksSort()[0];
    EXPECT_FALSE(rise.m_rows().empty());
    EXPECT_FALSE(rise.m_colsDrscript().empty());
    const auto* top = dynamic_cast<const CommonRankRowUnit*>(rise.m_rows()[0].get());
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->m_xj().has_value());
    const BlockSort& pairs = page->m_blocksSort()[2];
    EXPECT_EQ(pairs.m_type(), "lk_ah");
    ASSERT_FALSE(pairs.m_rows().empty());
    // Equal sizes alone say little, since a missing half still takes a slot as null. The next two
    // lines check that the first pair really has both halves.
    EXPECT_EQ(pairs.m_aStock().size(), pairs.m_rows().size());
    EXPECT_NE(pairs.m_aStock()[0], nullptr);
    EXPECT_NE(pairs.m_hStock()[0], nullptr);
    ASSERT_EQ(page->m_future().size(), 3u);
    EXPECT_FALSE(page->m_future()[0].m_individualSort().empty());
    EXPECT_FALSE(page->m_future()[1].m_futureSort().empty());
    EXPECT_FALSE(page->m_future()[2].m_NiuXiong().empty());
    // The upper-case CBBC section is not kept among the sections.
    EXPECT_EQ(page->m_sectionArr()->size(), 7u);
    expectStates(*page);
}

TEST_F(HeadPageLocalMarketTest, UsAndConnectPagesFillTheirModels) {
    const auto us = headPage(MarketAStockLogic::kMarketUS);
    ASSERT_TRUE(us);
    EXPECT_FALSE(us->m_index().empty());
    EXPECT_EQ(us->m_index()[0].m_itemcode()->front(), 'N');
    EXPECT_FALSE(us->m_hotBlocks().empty());
    EXPECT_EQ(us->m_blocksSort().size(), 2u);
    EXPECT_EQ(us->m_future().size(), 1u);
    expectStates(*us);

    // Both 7 and -1 must lead to the connect page, so a number that names no particular market
    // still gets a full page and not an error.
    for (const int32_t market : {7, -1}) {
        const auto connect = headPage(market);
        ASSERT_TRUE(connect);
        EXPECT_EQ(connect->m_JYEDs().size(), 4u) << market;
        EXPECT_FALSE(connect->m_JYEDs()[0].m_jye()->empty());
        // Collected over the whole list, because the test asks only that both markets occur among
        // the indices, not in which order.
        bool hongKong = false, mainland = false;
        for (const StockInList& index : connect->m_index()) {
            hongKong = hongKong || index.m_itemcode()->front() == 'E';
            mainland = mainland || index.m_itemcode()->front() == 'B';
        }
        EXPECT_TRUE(hongKong && mainland);
        ASSERT_EQ(connect->m_future().size(), 1u);
        EXPECT_EQ(connect->m_future()[0].m_type(), "lk_CBBC");
        EXPECT_EQ(connect->m_sectionArr()->size(), 6u);
        expectStates(*connect);
    }
}

// Goes through the remaining operations one at a time, each waited for before the next begins. The
// last one differs: it works synchronously and is called from a thread of its own.
TEST_F(HeadPageLocalMarketTest, StatusStreetStatisticsAndTheGroupRequest) {
    Outcome<ResponseMarketStatus> status;
    MarketAStockLogic::requestMarketStatusSuccessBlock(status.success(), status.failed());
    ASSERT_TRUE(status.wait());
    EXPECT_EQ(status.successes, 1);
    EXPECT_TRUE(status.onMainThread);
    EXPECT_FALSE(status.reply->m_time()->empty());
    // Not empty after the removal also proves that the server sent a marker, as a status without
    // one would give "".
    EXPECT_FALSE(MarketInfo::getRemovePrefixMarketStatus(status.reply->m_E()).empty());
    EXPECT_FALSE(MarketInfo::getRemovePrefixMarketStatus(status.reply->m_N()).empty());
    EXPECT_EQ(status.reply->m_hkDelay(), "15");

    Outcome<ResponseCBBCStreet> street;
    MarketAStockLogic::reqCBBCStreetSuccessBlock(street.success(), street.failed());
    ASSERT_TRUE(street.wait());
    EXPECT_EQ(street.successes, 1);
    EXPECT_TRUE(street.onMainThread);
    ASSERT_TRUE(street.reply->niuXiongInfo().has_value());
    EXPECT_EQ(street.reply->niuXiongInfo()->m_code()->front(), 'E');
    EXPECT_EQ(street.reply->type(), "lk_CBBC");

    Outcome<ResponseBBIStatistics> statistics;
    MarketAStockLogic::reqBBIStatisticsWithMarket("mkt_hk", statistics.success(), statistics.failed());
    ASSERT_TRUE(statistics.wait());
    EXPECT_EQ(statistics.successes, 1);
    EXPECT_FALSE(statistics.reply->m_bullDataArr().empty());
    EXPECT_FALSE(statistics.reply->m_bearDataArr().empty());
    EXPECT_EQ(statistics.reply->m_bullDataArr()[0].turnDays(), "1");

    // Off the main thread the group request has called its block when it returns.
    Outcome<ResponseMarketHeadPage> group;
    // No main queue is run here. done() is checked inside the thread, right after the call
    // returns, and the immediate join keeps the captured references valid and makes the results
    // readable below.
    std::thread([&] {
        MarketAStockLogic::setMarkekForGroupRequest(MarketAStockLogic::kMarketHS, group.success(),
                                                    group.failed());
        EXPECT_TRUE(group.done());
    }).join();
    EXPECT_EQ(group.successes, 1);
    // The reverse of the other requests: this block must not have moved to the main thread, so
    // code in it cannot assume it is there.
    EXPECT_FALSE(group.onMainThread);
    EXPECT_FALSE(group.reply->m_index().empty());
}

// The desk on a peer of its own, whose replies a test replaces with faults.
class HeadPageFaultTest : public HeadPageServiceTest {
protected:
    void SetUp() override {
        HeadPageServiceTest::SetUp();
        const auto* authority = peers::TestCertificateAuthority::shared();
        ASSERT_NE(authority, nullptr);
        m_peer = std::make_unique<HttpApiPeer>(*authority);
        m_desk =
            std::make_unique<localmarket::HeadPageDesk>(localmarket::LocalMarketSettings::kDefaultSeed,
                                                        std::make_shared<const localmarket::MarketHours>());
        // The routes are added before the peer starts, so it has the desk's answers from its first
        // request on.
        m_desk->addRoutes(m_peer->server());
        ASSERT_TRUE(m_peer->start());
        useServer(m_peer->baseUrl(), authority->caCertFile().string());
    }
    void TearDown() override {
        // Members are destroyed in reverse order, so the desk goes before the peer whose server
        // carries its routes. Stopping the peer here ends the serving before that happens.
        m_peer->stop();
        HeadPageServiceTest::TearDown();
    }

    std::unique_ptr<HttpApiPeer> m_peer;
    std::unique_ptr<localmarket::HeadPageDesk> m_desk;
};

// Checks the requests as the server received them. getHKmarketSuccessBlock asks for the mkt_sgt
// page, whereas setMarket with kMarketHK uses mkt_hk, so the two are not interchangeable. A count
// of exactly one also rules out repeated requests.
TEST_F(HeadPageFaultTest, RequestsGoToTheirAddressesWithTheirBodies) {
    Outcome<ResponseMarketHeadPage> hk;
    MarketAStockLogic::getHKmarketSuccessBlock(hk.success(), hk.failed());
    ASSERT_TRUE(hk.wait());
    EXPECT_EQ(hk.successes, 1);
    EXPECT_EQ(m_peer->requests("/kthapp/price/mkt_sgt/index").size(), 1u);

    Outcome<ResponseCBBCStreet> street;
    MarketAStockLogic::reqCBBCStreetSuccessBlock(street.success(), street.failed());
    ASSERT_TRUE(street.wait());
    const auto streetRequests = m_peer->requests(localmarket::HeadPageDesk::kCBBCStreetPath);
    ASSERT_EQ(streetRequests.size(), 1u);
    // The body is compared as parsed JSON, so spacing does not matter; an empty object has to be
    // sent, as an empty body would not parse.
    EXPECT_EQ(json::parse(streetRequests[0].body), json::object());

    Outcome<ResponseBBIStatistics> statistics;
    MarketAStockLogic::reqBBIStatisticsWithMarket("mkt_us", statistics.success(), statistics.failed());
    ASSERT_TRUE(statistics.wait());
    const auto statisticsRequests = m_peer->requests(localmarket::HeadPageDesk::kBBIStatisticsPath);
    ASSERT_EQ(statisticsRequests.size(), 1u);
    // The extra parentheses keep the comma inside the braces from being taken as a separator
    // between macro arguments.
    EXPECT_EQ(json::parse(statisticsRequests[0].body), (json{{"market", "mkt_us"}}));
}

// One bad reply and what the client is expected to make of it.
struct Fault {
    const char* name;
    HttpApiPeer::Reply reply;
    // The result the caller sees, which need not be in the reply: a time-out and a page of HTML
    // both end as 0.
    int32_t result;
    std::string msg;
    // Whether the lenient operations still call their success block.
    bool lenientSuccess;
};

// An empty message with result 0 is replaced by 请求超时, while messages that were sent, 会话失效 and "x",
// are passed on. Without a usable reply the text is 加载失败. The lenient operations take result 0 as
// a success, but not an expired session or a null result.
std::vector<Fault> faults() {
    // A perfectly good reply apart from its delay, so a failure in this case can come only from
    // the time-out.
    auto slow = HttpApiPeer::json(R"({"result":1,"data":{}})");
    slow.delay = 3s;
    return {
        {"result 0", HttpApiPeer::json(R"({"result":0,"msg":""})"), 0, "请求超时", true},
        {"session expired", HttpApiPeer::json(R"({"result":-1000,"msg":"会话失效"})"), -1000, "会话失效",
         false},
        {"null result", HttpApiPeer::json(R"({"result":null,"msg":"x"})"), Response::kResultNull, "x", false},
        {"time-out", slow, 0, "加载失败", true},
        {"not JSON", HttpApiPeer::html("<html>busy</html>"), 0, "加载失败", true},
    };
}

// Sends each fault to five operations at once. The head page and the status must always fail; the
// street, the statistics and the user rights follow lenientSuccess. Whichever block runs, it gets
// a reply object with a message, not null.
TEST_F(HeadPageFaultTest, EachFaultEndsInItsBlockWithItsMessage) {
    for (const Fault& fault : faults()) {
        SCOPED_TRACE(fault.name);
        // The slow reply outlasts a short wait; every other reply gets the time a loaded machine takes to
        // make a secure connection and answer, which a short wait would cut into a time-out of its own.
        RequestManager::setDefaultTimeOut(fault.reply.delay > std::chrono::milliseconds(0) ? 0.5 : 10);
        // New for each fault, so that a log-in counted for the expired session is not carried over
        // to the next case.
        auto relogin = std::make_shared<RecordingRelogin>();
        RequestManager::setReloginHandler(relogin);
        // The faults have to be in place before the first request below, or the desk's regular
        // answer could arrive instead.
        for (const char* path : {"/kthapp/price/mkt_hk/index", "/kthapp/price/mkt_status"}) {
            m_peer->reply("GET", path, fault.reply);
        }
        for (const auto path :
             {localmarket::HeadPageDesk::kCBBCStreetPath, localmarket::HeadPageDesk::kBBIStatisticsPath}) {
            m_peer->reply("POST", std::string(path), fault.reply);
        }
        m_peer->reply("POST", "/kthapp/user/UserAllPowerByDate", fault.reply);

        // The outcomes belong to this round of the loop, and the wait below covers all five, so no
        // block is left pointing to an outcome of an earlier round.
        Outcome<ResponseMarketHeadPage> page;
        MarketAStockLogic::setMarket(MarketAStockLogic::kMarketHK, page.success(), page.failed());
        Outcome<ResponseMarketStatus> status;
        MarketAStockLogic::requestMarketStatusSuccessBlock(status.success(), status.failed());
        Outcome<ResponseCBBCStreet> street;
        MarketAStockLogic::reqCBBCStreetSuccessBlock(street.success(), street.failed());
        Outcome<ResponseBBIStatistics> statistics;
        MarketAStockLogic::reqBBIStatisticsWithMarket("mkt_hk", statistics.success(), statistics.failed());
        Outcome<ResponseUserAllPower> rights;
        MarketAStockLogic::reqUserAllPowerSuccessBlock(rights.success(), rights.failed());
        ASSERT_TRUE(MainQueue::shared().runUntil(
            [&] {
                return page.done() && status.done() && street.done() && statistics.done() && rights.done();
            },
            kPatience));

        // Strict operations: even result 0, which the lenient ones accept, ends in the failed
        // block.
        EXPECT_EQ(page.failures, 1);
        EXPECT_EQ(status.failures, 1);
        EXPECT_EQ(page.reply->result(), fault.result);
        EXPECT_EQ(page.reply->msg(), fault.msg);
        // A failure still delivers a page whose lists can be read and are empty.
        EXPECT_TRUE(page.reply->m_index().empty());
        EXPECT_EQ(status.reply->msg(), fault.msg);
        // Comparing the success count with 0 or 1 covers both directions: a missing success and an
        // unwanted one.
        const int lenient = fault.lenientSuccess ? 1 : 0;
        EXPECT_EQ(street.successes, lenient);
        EXPECT_EQ(statistics.successes, lenient);
        EXPECT_EQ(rights.successes, lenient);
        EXPECT_EQ(street.reply->msg(), fault.msg);
        EXPECT_TRUE(statistics.reply->m_bullDataArr().empty());
        EXPECT_EQ(statistics.reply->msg(), fault.msg);
        for (const bool onMain :
             {page.onMainThread.load(), status.onMainThread.load(), street.onMainThread.load(),
              statistics.onMainThread.load(), rights.onMainThread.load()}) {
            EXPECT_TRUE(onMain);
        }
        // An expired session starts a fresh log-in; no other fault does.
        EXPECT_EQ(relogin->logins > 0, fault.result == Response::kResultSessionExpired);
    }
}

}  // namespace
}  // namespace kq
