/*
 * Tests the price alert service over real HTTP exchanges, first against the local market's API
 * server and then against a scripted peer that fails or delays on demand. Each fixture points the
 * main API host and the trusted certificate file at its own server and stores a session and uid
 * for the requests to carry. Replies arrive through the main queue, so a test starts a call with
 * the two completions of an Outcome and runs the queue until one has been noted. The local server
 * shows that stored alerts come back, and the peer shows which completion ends a call.
 */
#include "features/pricealert/core/PorfolioLogic.h"

#include "HttpTestEnvironment.h"
#include "http/RequestManager.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/LocalApiServer.h"
#include "peers/HttpApiPeer.h"
#include "peers/TestCertificateAuthority.h"
#include "platform/HttpClient.h"
#include "platform/MainQueue.h"
#include "support/QueuedWork.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace kq {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using peers::HttpApiPeer;

// An upper limit, not a delay: the waits return as soon as their condition holds.
constexpr auto kPatience = 20s;

// One exchange's outcome: which completion ran, how often, on which thread, with what.
template <class Reply>
struct Outcome {
    int successes = 0;
    int failures = 0;
    bool onMainThread = true;
    std::shared_ptr<Reply> reply;

    PorfolioLogic::Block<Reply> success() {
        // The completion keeps a pointer to this object, so an Outcome has to stay in place until
        // no completion can arrive any more.
        return [this](std::shared_ptr<Reply> r) { note(std::move(r), successes); };
    }
    PorfolioLogic::Block<Reply> failed() {
        return [this](std::shared_ptr<Reply> r) { note(std::move(r), failures); };
    }
    bool done() const { return successes + failures > 0; }

private:
    void note(std::shared_ptr<Reply> r, int& count) {
        ++count;
        // Once a completion has run on another thread this stays false, even if a later one is on
        // the main thread.
        onMainThread = onMainThread && MainQueue::isMainThread();
        reply = std::move(r);
    }
};

template <class Reply>
void waitFor(const Outcome<Reply>& outcome) {
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return outcome.done(); }, kPatience));
}

// The local market's API with its demo account signed in, as the terminal signs in.
class PorfolioLogicLocalApiTest : public test::HttpTestEnvironment {
protected:
    void SetUp() override {
        HttpTestEnvironment::SetUp();
        m_api = std::make_unique<localmarket::LocalApiServer>(
            localmarket::DemoAccounts::parse("demo:demo1234,ann:pw"), m_dir / "ca");
        std::string error;
        ASSERT_TRUE(m_api->start(0, {}, &error)) << error;
        // The certificate file is a process-wide setting; the old value is kept so that TearDown
        // can put it back.
        m_previousCaFile = HttpClient::caFile();
        HttpClient::setCaFile(m_api->caCertFile().string());
        ResponseServersDomain::Hosts hosts;
        const std::string base = m_api->baseUrl();
        hosts.mainApiHost = base.substr(base.find("://") + 3);
        ResponseServersDomain::setHosts(hosts);
        signIn("demo", "demo1234");
    }
    void TearDown() override {
        m_api->stop();
        HttpClient::setCaFile(m_previousCaFile);
        HttpTestEnvironment::TearDown();
    }

    void signIn(const std::string& name, const std::string& password) {
        const auto reply = HttpClient::postJson(m_api->baseUrl() + std::string(HttpApiPeer::kBaseLoginPath),
                                                json{{"userName", name}, {"password", password}}.dump());
        const std::string body(reply.body.begin(), reply.body.end());
        // With exceptions turned off a malformed body gives a discarded value, which is not an
        // object, so the assertion below reports the body instead of the parser throwing.
        const auto dic = json::parse(body, nullptr, false);
        ASSERT_TRUE(dic.is_object() && dic.value("result", 0) == 1) << body;
        // Later requests are sent as this user, so calling signIn again switches the whole test to
        // another account.
        user().setSession(dic["data"]["session"].get<std::string>());
        user().setUid(dic["data"]["uid"].get<std::string>());
    }

    std::shared_ptr<ResponseSetStockAlarmInfo> update(const StockAlarmInfo& info) {
        PorfolioLogic logic;
        Outcome<ResponseSetStockAlarmInfo> outcome;
        logic.setAlarmStockInfoWithStockAlarmInfo(info, outcome.success(), outcome.failed());
        // The service and the outcome are both locals, so the reply has to be in before this
        // method returns.
        waitFor(outcome);
        EXPECT_TRUE(outcome.onMainThread);
        return outcome.reply;
    }
    std::shared_ptr<ResponseStockAlarmInfo> query(const std::string& code) {
        PorfolioLogic logic;
        Outcome<ResponseStockAlarmInfo> outcome;
        logic.getStockAlarmInfoWithCode(code, outcome.success(), outcome.failed());
        waitFor(outcome);
        return outcome.reply;
    }
    std::shared_ptr<ResponseAlarmStocksList> list() {
        PorfolioLogic logic;
        Outcome<ResponseAlarmStocksList> outcome;
        logic.getAlarmStocksListWithChkCode("", outcome.success(), outcome.failed());
        waitFor(outcome);
        return outcome.reply;
    }

    std::unique_ptr<localmarket::LocalApiServer> m_api;
    std::string m_previousCaFile;
};

TEST_F(PorfolioLogicLocalApiTest, UpdatedAlertsComeBackFromQueryAndList) {
    // The three numbers after the code are in the order upTOfloat, downTOfloat, dayED_TOfloat, as
    // the mirror test below shows.
    const StockAlarmInfo tencent("E00700", 12.5f, 10.0f, 5.0f, 0, 0);
    auto updated = update(tencent);
    ASSERT_TRUE(updated);
    EXPECT_EQ(updated->result(), 1);
    // The check code counts the updates: "1" after the first, and "3" in the list after all three,
    // although only two records remain.
    EXPECT_EQ(updated->m_chkCode(), "1");
    ASSERT_EQ(update({"A600000", 0, 0.05f, 3.25f, 0, 0})->result(), 1);
    // The newer record of a security replaces the older.
    const StockAlarmInfo changed("E00700", 13.0f, 0, 0, 0, 0);
    ASSERT_EQ(update(changed)->result(), 1);

    EXPECT_EQ(query("E00700")->m_alarmInfo(), changed);
    EXPECT_EQ(query("A600000")->m_alarmInfo(), StockAlarmInfo("A600000", 0, 0.05f, 3.25f, 0, 0));
    // A code without an alert is not a failure: the result is 1 and the record is the default one.
    const auto unknown = query("E00005");
    EXPECT_EQ(unknown->result(), 1);
    EXPECT_EQ(unknown->m_alarmInfo(), StockAlarmInfo());

    const auto all = list();
    EXPECT_EQ(all->result(), 1);
    EXPECT_EQ(all->m_uid(), "demo");
    EXPECT_EQ(all->m_chk_code(), "3");
    ASSERT_EQ(all->m_items().size(), 2u);
    // The changed E00700 record stands at index 1, behind A600000, so replacing it moved it to the
    // end instead of keeping its old place.
    EXPECT_EQ(StockAlarmInfo::initWithDic(all->m_items()[1]), changed);

    // Another user sees none of them; a session the server never handed out is refused.
    signIn("ann", "pw");
    EXPECT_EQ(list()->m_items().size(), 0u);
    EXPECT_EQ(query("E00700")->m_alarmInfo(), StockAlarmInfo());
    // Only the uid goes back to demo while the session is still the one given to ann. The server
    // refuses the mismatched pair with -1000 and returns no items.
    user().setUid("demo");
    const auto refused = list();
    EXPECT_EQ(refused->result(), -1000);
    EXPECT_EQ(refused->m_items().size(), 0u);
}

TEST_F(PorfolioLogicLocalApiTest, EngineMirrorSendsStoredValuesWhateverSwitches) {
    PriceNoticSeting alert;
    alert.stockCode = "E00700";
    alert.upTOfloat = 12.5f;  // stored but switched off
    alert.isdownTOfloat = true;
    alert.downTOfloat = 9.8f;
    alert.dayED_TOfloat = 3.0f;
    // This call takes no completions, so the test can learn of its success only by asking the
    // server until the expected record appears.
    PorfolioLogic::updataTOserverWithSingle(alert);
    const StockAlarmInfo expected("E00700", 12.5f, 9.8f, 3.0f, 0, 0);
    ASSERT_TRUE(
        MainQueue::shared().runUntil([&] { return query("E00700")->m_alarmInfo() == expected; }, kPatience));
}

// Scripted failures of the API peer.
class PorfolioLogicFailureTest : public test::HttpTestEnvironment {
protected:
    void SetUp() override {
        HttpTestEnvironment::SetUp();
        const auto* authority = peers::TestCertificateAuthority::shared();
        // Checked before it is dereferenced, because the shared authority may be null.
        ASSERT_NE(authority, nullptr);
        m_previousCaFile = HttpClient::caFile();
        HttpClient::setCaFile(authority->caCertFile().string());
        m_peer = std::make_unique<HttpApiPeer>(*authority);
        std::string error;
        ASSERT_TRUE(m_peer->start(&error)) << error;
        ResponseServersDomain::Hosts hosts;
        hosts.mainApiHost = m_peer->host();
        ResponseServersDomain::setHosts(hosts);
        user().setSession("S-1");
        user().setUid("demo");
    }
    void TearDown() override {
        m_peer.reset();
        // The failure test shortens this shared time-out, so it is restored for whatever runs
        // next.
        RequestManager::setDefaultTimeOut(RequestManager::kDefaultTimeOut);
        HttpClient::setCaFile(m_previousCaFile);
        HttpTestEnvironment::TearDown();
    }

    std::unique_ptr<HttpApiPeer> m_peer;
    std::string m_previousCaFile;
};

TEST_F(PorfolioLogicFailureTest, FailedUpdatesEndInTheFailureCompletion) {
    struct Case {
        const char* label;
        HttpApiPeer::Reply reply;
        const char* msg;
    };
    HttpApiPeer::Reply slow = HttpApiPeer::json(R"({"result":1})");
    slow.delay = 3s;
    // A message sent by the server is passed on as it is. Result 2 without one gets its own text,
    // while an HTTP error, an unreadable body and a time-out share the general one.
    const Case cases[] = {
        {"HTTP error", HttpApiPeer::json("", 500), "加载失败"},
        {"not JSON", HttpApiPeer::html("<html></html>"), "加载失败"},
        {"result 0", HttpApiPeer::json(R"({"result":0,"msg":"服务繁忙"})"), "服务繁忙"},
        {"result 2 without msg", HttpApiPeer::json(R"({"result":2})"), "请求超时"},
        {"time-out", slow, "加载失败"},
    };
    for (const Case& c : cases) {
        // The slow reply outlasts a short wait; every other reply gets the time a loaded machine takes to
        // make a secure connection and answer, which a short wait would cut into a time-out of its own.
        RequestManager::setDefaultTimeOut(c.reply.delay > std::chrono::milliseconds(0) ? 1 : 10);
        m_peer->reply("POST", "/kthapp/tips/update", c.reply);
        PorfolioLogic logic;
        Outcome<ResponseSetStockAlarmInfo> outcome;
        logic.setAlarmStockInfoWithStockAlarmInfo({"E00700", 12.5f, 0, 0, 0, 0}, outcome.success(),
                                                  outcome.failed());
        waitFor(outcome);
        // A second completion would be queued behind the first.
        test::drainMainQueue();
        EXPECT_EQ(outcome.successes, 0) << c.label;
        EXPECT_EQ(outcome.failures, 1) << c.label;
        EXPECT_TRUE(outcome.onMainThread) << c.label;
        EXPECT_EQ(outcome.reply->msg(), c.msg) << c.label;
    }
    // What went out: the common parameters in the address, the record as the JSON body.
    const auto requests = m_peer->requests("/kthapp/tips/update");
    // The peer keeps the requests of all five cases; the first one is enough, as each case sends
    // the same record.
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].queryValue("uid"), "demo");
    EXPECT_EQ(requests[0].queryValue("session"), "S-1");
    EXPECT_EQ(requests[0].queryValue("data"), "");
    // Parsing and dumping again puts the keys in sorted order, so the comparison does not depend
    // on how the sender ordered them. Prices travel as strings with four decimals: 12.5 is sent as
    // "12.5000".
    EXPECT_EQ(
        json::parse(requests[0].body).dump(),
        R"({"data":{"code":"E00700","notice":"0","price":{"hi":"12.5000","lo":"0.0000","zdf":"0.0000"},)"
        R"("weixin":"0"}})");
}

TEST_F(PorfolioLogicFailureTest, SecondCallSuppressesOnlyTheFirstDelivery) {
    // Only the code SLOW is held back, by 300 ms, and each reply repeats the code it was asked
    // for, so a delivery can be matched to its call.
    m_peer->reply("GET", "/kthapp/tips/query", [](const HttpApiPeer::Request& request) {
        HttpApiPeer::Reply reply =
            HttpApiPeer::json(json{{"result", 1}, {"data", {{"code", request.queryValue("code")}}}}.dump());
        if (request.queryValue("code") == "SLOW") {
            reply.delay = 300ms;
        }
        return reply;
    });
    PorfolioLogic logic;
    Outcome<ResponseStockAlarmInfo> first;
    Outcome<ResponseStockAlarmInfo> second;
    logic.getStockAlarmInfoWithCode("SLOW", first.success(), first.failed());
    // The first request must have reached the server before the second call is made; otherwise the
    // test would not show a reply being dropped while it is under way.
    ASSERT_TRUE(m_peer->server().waitForRequests(1, kPatience));
    logic.getStockAlarmInfoWithCode("E00700", second.success(), second.failed());
    // A service of its own, started after the first and as slow: when its reply is in, so is the first's.
    PorfolioLogic other;
    Outcome<ResponseStockAlarmInfo> witness;
    other.getStockAlarmInfoWithCode("SLOW", witness.success(), witness.failed());
    waitFor(witness);
    waitFor(second);
    // Anything still queued for the first call is delivered here, so the check that it never
    // completed is not merely early.
    test::drainMainQueue();
    EXPECT_EQ(second.successes, 1);
    EXPECT_EQ(second.reply->m_alarmInfo().m_itemcode(), "E00700");
    EXPECT_FALSE(first.done());
    // Both first requests reached the server.
    EXPECT_EQ(m_peer->requests("/kthapp/tips/query").size(), 3u);
}

}  // namespace
}  // namespace kq
