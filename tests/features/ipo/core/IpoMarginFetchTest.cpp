/*
 * Runs the margin, history and sponsor requests over real HTTP against a local peer whose replies
 * come from the simulated market desks. A request is started with a success and a failure block,
 * the main queue is run until the completion arrives, and then the parsed reply and often the
 * recorded request body are checked. The fixture points the shared HTTP client at the peer and its
 * test certificate, and puts the certificate setting back afterwards.
 */
#include "features/ipo/core/MaZhanInfoLogic.h"
#include "features/ipo/core/MarginDisplayRows.h"
#include "features/ipo/core/NewStockBriefIZViewModel.h"
#include "features/ipo/core/RequestSpoHisProjects.h"
#include "features/ipo/core/ResponseSpoHisProjects.h"

#include "HttpTestEnvironment.h"
#include "localmarket/IpoAnalysisDesk.h"
#include "localmarket/IpoDesk.h"
#include "localmarket/IpoMarginDesk.h"
#include "peers/HttpApiPeer.h"
#include "peers/TestCertificateAuthority.h"
#include "platform/HttpClient.h"
#include "platform/MainQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {
namespace {

using namespace std::chrono_literals;
using localmarket::IpoDesk;
using localmarket::IpoMarginDesk;
using nlohmann::json;
using peers::HttpApiPeer;

// Every completion of one kind, in the order they came.
template <class Reply>
struct MarginOutcomes {
    std::vector<std::shared_ptr<Reply>> successes;
    std::vector<std::shared_ptr<Reply>> failures;
    // Turns false on the first completion that arrives off the main thread and stays false from
    // then on.
    bool onMainThread = true;

    // The block captures this object by pointer, so the object must stay in place until the
    // request has completed. That is why the tests wait before it goes out of scope.
    IpoExchange::Block<Reply> success() {
        return [this](std::shared_ptr<Reply> r) { note(std::move(r), successes); };
    }
    IpoExchange::Block<Reply> failed() {
        return [this](std::shared_ptr<Reply> r) { note(std::move(r), failures); };
    }
    // Runs the main queue on the calling thread, for at most 20 seconds, until enough completions
    // are in. A timeout only ends this helper, not the test that called it, so callers assert the
    // number of successes or failures before they index into them.
    void waitFor(size_t count) {
        ASSERT_TRUE(
            MainQueue::shared().runUntil([&] { return successes.size() + failures.size() >= count; }, 20s));
    }

private:
    void note(std::shared_ptr<Reply> r, std::vector<std::shared_ptr<Reply>>& into) {
        onMainThread = onMainThread && MainQueue::isMainThread();
        into.push_back(std::move(r));
    }
};

class IpoMarginFetchTest : public test::HttpTestEnvironment {
protected:
    // The order matters: the old certificate file is remembered before it is replaced, the desk's
    // routes are added before the peer starts, and the host is read once it is running.
    void SetUp() override {
        HttpTestEnvironment::SetUp();
        const auto* authority = peers::TestCertificateAuthority::shared();
        ASSERT_NE(authority, nullptr);
        m_previousCaFile = HttpClient::caFile();
        HttpClient::setCaFile(authority->caCertFile().string());
        m_peer = std::make_unique<HttpApiPeer>(*authority);
        m_desk.addRoutes(m_peer->server());
        std::string error;
        ASSERT_TRUE(m_peer->start(&error)) << error;
        ResponseServersDomain::Hosts hosts;
        hosts.mainApiHost = m_peer->host();
        ResponseServersDomain::setHosts(hosts);
        // This id comes back as the uid query value that a test below looks for.
        user().setUid("u7");
    }
    // The certificate file is a static setting of the client and would carry over into later tests
    // if it were not restored. Resetting the peer is harmless when a test has already done so.
    void TearDown() override {
        m_peer.reset();
        HttpClient::setCaFile(m_previousCaFile);
        HttpTestEnvironment::TearDown();
    }
    const std::string& code(size_t index) const { return m_desk.hongKong()[index].code; }

    // Declared before the peer and therefore destroyed after it, so the desk outlives the server
    // that carries its routes.
    IpoDesk m_desk;
    std::unique_ptr<HttpApiPeer> m_peer;
    std::string m_previousCaFile;
};

// The total margin the tab shows beside the lending brokers is theirs added up: no listing tells a margin
// without a broker to lend it.
TEST_F(IpoMarginFetchTest, EveryListingsTotalMarginIsItsBrokersMarginsAddedUp) {
    for (size_t index = 0; index < m_desk.hongKong().size(); ++index) {
        SCOPED_TRACE(code(index));
        MarginOutcomes<ResponseMaZhanInfo> margin;
        MaZhanInfoLogic::requestMaZhanInfo(code(index), margin.success(), margin.failed());
        margin.waitFor(1);
        ASSERT_EQ(margin.successes.size(), 1u);
        const auto& reply = *margin.successes[0];
        ASSERT_TRUE(reply.totalmargin());
        double added = 0;
        // A reply without a broker list counts as an empty one. The sum is then 0, and the total
        // must be 0 as well.
        const auto brokers = reply.brokerList().value_or(json::array());
        for (const auto& broker : brokers)
            added += MarginDisplayRows::marginOf(broker);
        // The total arrives as text and the sum is built up in doubles, so they are compared
        // within a thousandth.
        EXPECT_NEAR(std::stod(*reply.totalmargin()), added, 1e-3);
        const size_t rows =
            MarginDisplayRows::getBlokerDataWithIns(MarginDisplayRows::sortedBrokers(brokers)).size();
        // A positive total needs at least one row to explain it. For a total of zero the number of
        // rows is left open.
        if (std::stod(*reply.totalmargin()) > 0) {
            EXPECT_GT(rows, 0u);
        }
    }
}

TEST_F(IpoMarginFetchTest, MarginAndHistoryComeFromTheDeskWithTheirBodies) {
    MarginOutcomes<ResponseMaZhanInfo> margin;
    MaZhanInfoLogic::requestMaZhanInfo(code(IpoMarginDesk::kManyBrokersIndex), margin.success(),
                                       margin.failed());
    margin.waitFor(1);
    ASSERT_EQ(margin.successes.size(), 1u);
    EXPECT_TRUE(margin.onMainThread);
    const auto& reply = *margin.successes[0];
    EXPECT_EQ(reply.askedCode(), code(IpoMarginDesk::kManyBrokersIndex));
    ASSERT_TRUE(reply.brokerList());
    EXPECT_EQ(reply.brokerList()->size(), 12u);
    // The display list is longer than the broker list: 12 brokers become 14 rows once the helper
    // has inserted its own.
    EXPECT_EQ(
        MarginDisplayRows::getBlokerDataWithIns(MarginDisplayRows::sortedBrokers(*reply.brokerList())).size(),
        14u);
    const auto requests = m_peer->requests(IpoMarginDesk::kMarginPath);
    ASSERT_EQ(requests.size(), 1u);
    // The body holds the code and nothing else; the user's id travels in the query instead.
    EXPECT_EQ(json::parse(requests[0].body), (json{{"code", code(IpoMarginDesk::kManyBrokersIndex)}}));
    EXPECT_EQ(requests[0].queryValue("uid"), "u7");

    MarginOutcomes<MarginDynamicModel> history;
    // The history request takes raisemoney from the margin reply, so it can only follow that
    // reply. The body check below confirms the value is passed on as received.
    MaZhanInfoLogic::requestMarginInfoHistory(code(IpoMarginDesk::kManyBrokersIndex), reply.raisemoney(),
                                              history.success(), history.failed());
    history.waitFor(1);
    ASSERT_EQ(history.successes.size(), 1u);
    const auto& model = *history.successes[0];
    ASSERT_EQ(model.nodes().size(), IpoMarginDesk::kHistoryPoints);
    // Checks the boundary from both sides: the point just before the first covered one has no
    // positive multiplier, and the covered one does.
    EXPECT_LE(model.nodes()[IpoMarginDesk::kFirstCoveredPoint - 1].subscriptionMultiplier, 0);
    EXPECT_GT(model.nodes()[IpoMarginDesk::kFirstCoveredPoint].subscriptionMultiplier, 0);
    EXPECT_EQ(json::parse(m_peer->requests(IpoMarginDesk::kHistoryPath).at(0).body),
              (json{{"code", code(IpoMarginDesk::kManyBrokersIndex)}, {"raisemoney", *reply.raisemoney()}}));

    MarginOutcomes<MarginDynamicModel> none;
    MaZhanInfoLogic::requestMarginInfoHistory(code(IpoMarginDesk::kZeroMarginsIndex), std::nullopt,
                                              none.success(), none.failed());
    none.waitFor(1);
    ASSERT_EQ(none.successes.size(), 1u);
    // A listing without history is a success with no nodes, not a failure, even when no raisemoney
    // is given.
    EXPECT_TRUE(none.successes[0]->nodes().empty());
}

TEST_F(IpoMarginFetchTest, FailuresCarryTheMessagesOfTheHttpLayer) {
    m_peer->reply("POST", std::string(IpoMarginDesk::kMarginPath), HttpApiPeer::json(R"({"result":0})"));
    MarginOutcomes<ResponseMaZhanInfo> silent;
    MaZhanInfoLogic::requestMaZhanInfo(std::nullopt, silent.success(), silent.failed());
    silent.waitFor(1);
    ASSERT_EQ(silent.failures.size(), 1u);
    // The peer did answer, but with result 0 and no message of its own, and such a failure reads
    // with the timed-out text.
    EXPECT_EQ(silent.failures[0]->msg(), Response::kMsgTimedOut);
    // An absent code is sent as an empty string; the key stays in the body.
    EXPECT_EQ(json::parse(m_peer->requests(IpoMarginDesk::kMarginPath).at(0).body), (json{{"code", ""}}));

    m_peer->reply("POST", std::string(IpoMarginDesk::kMarginPath), HttpApiPeer::json(R"({"result":1})"));
    MarginOutcomes<ResponseMaZhanInfo> bare;
    MaZhanInfoLogic::requestMaZhanInfo("E1", bare.success(), bare.failed());
    bare.waitFor(1);
    ASSERT_EQ(bare.successes.size(), 1u);
    // Result 1 alone makes a success. Fields the body lacks stay unset, so users of the reply must
    // test them before reading.
    EXPECT_FALSE(bare.successes[0]->totalmargin());
    EXPECT_FALSE(bare.successes[0]->brokerList());

    // No server: both calls fail with the load failure, each exactly once.
    const std::string host = m_peer->host();
    // The host was copied beforehand because m_peer is null from here on. Pointing the client at
    // that same host now finds no server.
    m_peer.reset();
    ResponseServersDomain::Hosts hosts;
    hosts.mainApiHost = host;
    ResponseServersDomain::setHosts(hosts);
    MarginOutcomes<ResponseMaZhanInfo> offline;
    MarginOutcomes<MarginDynamicModel> offlineHistory;
    MaZhanInfoLogic::requestMaZhanInfo("E1", offline.success(), offline.failed());
    MaZhanInfoLogic::requestMarginInfoHistory("E1", "4.5", offlineHistory.success(), offlineHistory.failed());
    offline.waitFor(1);
    offlineHistory.waitFor(1);
    ASSERT_EQ(offline.failures.size(), 1u);
    EXPECT_EQ(offline.failures[0]->msg(), Response::kMsgLoadFailed);
    // The failed reply still names the code that was asked for, although nothing came back from a
    // server.
    EXPECT_EQ(offline.failures[0]->askedCode(), "E1");
    ASSERT_EQ(offlineHistory.failures.size(), 1u);
    EXPECT_EQ(offlineHistory.failures[0]->msg(), Response::kMsgLoadFailed);
    EXPECT_TRUE(offline.successes.empty());
}

TEST_F(IpoMarginFetchTest, SponsorsAndTheirProjectsComeFromTheDesk) {
    MarginOutcomes<ResponseSponsorsList> sponsors;
    NewStockBriefIZViewModel::acquireSponsorsList(std::make_shared<RequestSponsorsList>("mkt_hk", "", 1, 20),
                                                  sponsors.success(), sponsors.failed());
    sponsors.waitFor(1);
    ASSERT_EQ(sponsors.successes.size(), 1u);
    const auto& data = *sponsors.successes[0]->data();
    EXPECT_EQ(data.total, static_cast<double>(data.list.size()));
    // The first sponsor's name feeds the next request, so an empty list has to stop the test here.
    ASSERT_FALSE(data.list.empty());
    EXPECT_EQ(data.list[0].market, "mkt_hk");

    MarginOutcomes<ResponseSpoHisProjects> projects;
    IpoExchange::run<ResponseSpoHisProjects>(
        std::make_shared<RequestSpoHisProjects>("mkt_hk", *data.list[0].name, "0"), projects.success(),
        projects.failed());
    MarginOutcomes<ResponseSpoHisProjects> none;
    IpoExchange::run<ResponseSpoHisProjects>(
        std::make_shared<RequestSpoHisProjects>(
            "mkt_hk", std::string(localmarket::IpoAnalysisDesk::kInstitutionWithoutProjects), "2"),
        none.success(), none.failed());
    // Both requests are already out, and each has its own outcomes object, so it does not matter
    // which one finishes first.
    projects.waitFor(1);
    none.waitFor(1);
    ASSERT_EQ(projects.successes.size(), 1u);
    const auto& list = *projects.successes[0]->spoHisProjectsDataArray();
    ASSERT_FALSE(list.empty());
    EXPECT_TRUE(list.front().code);
    EXPECT_TRUE(list.front().islisted);
    ASSERT_EQ(none.successes.size(), 1u);
    // An institution without projects gives a success whose array is present but empty.
    EXPECT_TRUE(none.successes[0]->spoHisProjectsDataArray()->empty());
}

}  // namespace
}  // namespace kq
