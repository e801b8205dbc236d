/*
 * Runs the IPO view models and the brief loader against a local HTTP peer whose routes are
 * answered by IpoDesk, and checks both the replies and the requests that reached the peer. The
 * fixture starts the peer in SetUp() and stops it in TearDown(). A test hands the two callbacks of
 * an Outcome to an acquire call, drives the main queue in wait() until one of them has run, and
 * then reads the stored reply. holdBriefOf() and release() share a flag under a mutex, so that one
 * brief can be kept back and arrive after a later one.
 */
#include "features/ipo/core/HkBriefLoader.h"
#include "features/ipo/core/IpoListColumns.h"
#include "features/ipo/core/NewStockBriefIZViewModel.h"
#include "features/ipo/core/NewStockTongViewModel.h"

#include "HttpTestEnvironment.h"
#include "MainApiPeer.h"
#include "localmarket/IpoDesk.h"
#include "peers/HttpApiPeer.h"
#include "platform/HttpClient.h"
#include "platform/MainQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace kq {
namespace {

using namespace std::chrono_literals;
using localmarket::IpoDesk;
using nlohmann::json;
using peers::HttpApiPeer;

// Upper bound of each wait below, on the queue as well as on the gate. A wait ends as soon as its
// condition holds.
constexpr auto kPatience = 20s;

// Records what one request hands back. The callbacks capture this object by address, so it must
// stay alive and in place until the request has answered. Answers are counted rather than flagged,
// so a test can tell one callback from two.
template <class Reply>
struct Outcome {
    int successes = 0;
    int failures = 0;
    // Turns false for good once a callback runs off the main thread. It says something only after
    // one of the counts has risen.
    bool onMainThread = true;
    std::shared_ptr<Reply> reply;

    IpoExchange::Block<Reply> success() {
        return [this](std::shared_ptr<Reply> r) { note(std::move(r), successes); };
    }
    IpoExchange::Block<Reply> failed() {
        return [this](std::shared_ptr<Reply> r) { note(std::move(r), failures); };
    }
    // Returns on the first callback of either kind, so the test still has to check which count
    // rose.
    void wait() {
        ASSERT_TRUE(MainQueue::shared().runUntil([this] { return successes + failures > 0; }, kPatience));
    }

private:
    void note(std::shared_ptr<Reply> r, int& count) {
        ++count;
        onMainThread = onMainThread && MainQueue::isMainThread();
        reply = std::move(r);
    }
};

class IpoDeskFetchTest : public test::HttpTestEnvironment {
protected:
    void SetUp() override {
        HttpTestEnvironment::SetUp();
        std::string error;
        ASSERT_TRUE(m_peer.start([this](peers::HttpTestServer& server) { m_desk.addRoutes(server); }, &error))
            << error;
    }
    // release() comes first: a brief still held would keep its handler waiting for up to kPatience
    // while the peer stops. The handler uses the desk, the mutex and the gate, so the peer has to
    // stop before these members go.
    void TearDown() override {
        release();
        m_peer.stop();
        HttpTestEnvironment::TearDown();
    }

    // The brief of `code` waits until release(); every other brief answers at once.
    void holdBriefOf(const std::string& code) {
        m_peer->server().route("POST", std::string(IpoDesk::kBriefPath),
                               [this, code](const HttpApiPeer::Request& r) {
                                   const auto body = json::parse(r.body, nullptr, false);
                                   if (body.is_object() && body.value("code", "") == code) {
                                       // The lock covers only the wait on the flag and ends with
                                       // this block, before the desk builds its answer.
                                       std::unique_lock lock(m_mutex);
                                       m_gate.wait_for(lock, kPatience, [this] { return m_released; });
                                   }
                                   return m_desk.brief(r);
                               });
    }
    // Sets the flag under the mutex that the handler's predicate reads, so a release just before
    // the wait begins is not missed. The flag is not reset: later briefs of the held code pass
    // straight through.
    void release() {
        {
            std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_gate.notify_all();
    }
    size_t briefsAsked() const { return m_peer->requests(IpoDesk::kBriefPath).size(); }

    IpoDesk m_desk;
    test::MainApiPeer m_peer;
    std::mutex m_mutex;
    std::condition_variable m_gate;
    bool m_released = false;
};

TEST_F(IpoDeskFetchTest, HomeListsComeOnceOnTheMainQueueWithEveryShape) {
    Outcome<ResponseNewStocksHome> home;
    NewStockTongViewModel::acquireNewStockData("mkt_hk", "0", home.success(), home.failed());
    home.wait();
    EXPECT_EQ(home.successes, 1);
    EXPECT_TRUE(home.onMainThread);
    const auto requests = m_peer->requests(IpoDesk::kHomePath);
    ASSERT_EQ(requests.size(), 1u);
    // Compared as parsed JSON, so key order and spacing in the body do not matter.
    EXPECT_EQ(json::parse(requests[0].body), (json{{"market", "mkt_hk"}, {"type", "0"}}));
    const auto& data = *home.reply->data();
    ASSERT_EQ(data.applystocks->size(), IpoDesk::kApplyCount);
    ASSERT_EQ(data.listingstocks->size(), IpoDesk::kListingCount);
    ASSERT_EQ(data.listedstocks->size(), IpoDesk::kListedCount);
    EXPECT_TRUE(data.upcomingissuestocks->empty());
    // The desk keeps its Hong Kong stocks in the order apply, listing, listed. The first listed
    // one therefore stands right after the other two groups.
    EXPECT_EQ(data.listedstocks->front().modelType, 3u);
    EXPECT_EQ(data.listedstocks->front().codeText(),
              m_desk.hongKong()[IpoDesk::kApplyCount + IpoDesk::kListingCount].code);
    // The to-be-listed prices cover every band of the range.
    std::set<std::string_view> tips;
    for (const auto& row : *data.listingstocks) {
        tips.insert(*IpoListColumns::cell(row, "column4", 0, true).tipKey);
    }
    EXPECT_EQ(tips.size(), 7u);

    Outcome<ResponseNewStocksHome> unknown;
    NewStockTongViewModel::acquireNewStockData("mkt_xx", "0", unknown.success(), unknown.failed());
    unknown.wait();
    EXPECT_EQ(unknown.failures, 1);
}

// Asks for a, whose answer is held, and then for b. Only b may be shown, both before and after a's
// answer comes in.
TEST_F(IpoDeskFetchTest, TheLateBriefOfAnEarlierCodeChangesNothing) {
    const std::string a = m_desk.hongKong()[0].code;
    const std::string b = m_desk.hongKong()[1].code;
    holdBriefOf(a);
    HkBriefLoader loader;
    std::vector<std::string> shown;
    loader.setShown(
        [&](const HkBriefLoader::Rows& rows, const std::shared_ptr<ResponseNewStockBrief>& reply) {
            EXPECT_FALSE(rows.empty());
            shown.push_back(reply->data()->issuanceinfo->code.value_or(""));
        });
    // An empty code is turned down and sends nothing: the two briefs counted at the end are those
    // of a and b.
    EXPECT_FALSE(loader.load(""));
    ASSERT_TRUE(loader.load(a));
    ASSERT_TRUE(loader.load(b));
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return !shown.empty(); }, kPatience));
    EXPECT_EQ(shown, std::vector<std::string>{b});
    release();
    // The replaced request still counts as in flight. Waiting for zero makes sure that a's late
    // answer has been dealt with before the list is checked again.
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return loader.inFlight() == 0; }, kPatience));
    EXPECT_EQ(shown, std::vector<std::string>{b});
    EXPECT_EQ(loader.code(), b);
    EXPECT_FALSE(loader.isLoading());
    EXPECT_EQ(briefsAsked(), 2u);
}

TEST_F(IpoDeskFetchTest, BriefsAreReadByTheMarketTheRequestNames) {
    // The same code goes out through both calls and the two bodies are equal, so the type of the
    // reply follows from the method called and not from the body sent.
    const std::string code = m_desk.hongKong()[0].code;
    Outcome<ResponseNewStockBrief> hk;
    NewStockBriefIZViewModel::acquireNewStockBrief(code, hk.success(), hk.failed());
    hk.wait();
    ASSERT_EQ(hk.successes, 1);
    EXPECT_EQ(hk.reply->askedCode(), code);
    EXPECT_EQ(hk.reply->data()->investorinfo->size(), 10u);
    // rfind() with position 0 can match only at the very start, which makes this a test of the
    // prefix.
    EXPECT_EQ(hk.reply->data()->issuanceinfo->link.value_or("").rfind("https://127.0.0.1:", 0), 0u);

    Outcome<ResponseANewStockBrief> ashare;
    NewStockBriefIZViewModel::acquireANewStockBrief(code, ashare.success(), ashare.failed());
    ashare.wait();
    ASSERT_EQ(ashare.successes, 1);
    const auto requests = m_peer->requests(IpoDesk::kBriefPath);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].body.empty(), false);
    EXPECT_EQ(json::parse(requests[0].body), json::parse(requests[1].body));

    Outcome<ResponseNewStockBrief> unknown;
    NewStockBriefIZViewModel::acquireNewStockBrief("E99999", unknown.success(), unknown.failed());
    unknown.wait();
    EXPECT_EQ(unknown.failures, 1);
    // A refusal still carries a reply, with the message of the desk in it.
    EXPECT_EQ(unknown.reply->msg(), "无此新股");
}

TEST_F(IpoDeskFetchTest, ParticipantsAndIssuanceComeFromTheDesk) {
    const std::string code = m_desk.hongKong()[0].code;
    Outcome<ResponseManagerInfo> managers;
    NewStockBriefIZViewModel::acquireManagerList(code, managers.success(), managers.failed());
    managers.wait();
    ASSERT_EQ(managers.successes, 1);
    EXPECT_FALSE(managers.reply->data()->empty());
    Outcome<ResponseManagerResume> resume;
    NewStockBriefIZViewModel::acquireManagerResume(code, "2", resume.success(), resume.failed());
    resume.wait();
    EXPECT_FALSE(resume.reply->resume().value_or("").empty());
    Outcome<ResponseInvestorInfo> investors;
    NewStockBriefIZViewModel::acquireInvestorList(code, investors.success(), investors.failed());
    investors.wait();
    ASSERT_EQ(investors.reply->data()->size(), 10u);
    // Shareholdings come as numbers and as text; both read as text.
    EXPECT_EQ((*investors.reply->data())[0].shareholding, "600000");
    EXPECT_EQ((*investors.reply->data())[1].shareholding, "1200000");
    Outcome<ResponseInvestorProfile> profile;
    NewStockBriefIZViewModel::acquireInvestorProfile(code, "Cornerstone Fund 1", profile.success(),
                                                     profile.failed());
    profile.wait();
    EXPECT_NE(profile.reply->profile().value_or("").find("Cornerstone Fund 1"), std::string::npos);
    Outcome<ResponseIssuanceInfo> issuance;
    NewStockBriefIZViewModel::acquireIssuanInfo(code, issuance.success(), issuance.failed());
    issuance.wait();
    EXPECT_EQ(issuance.reply->data()->code, code);
    EXPECT_EQ(json::parse(m_peer->requests(IpoDesk::kManagerResumePath).at(0).body),
              (json{{"code", code}, {"rankno", "2"}}));
}

// Both requests lack something they need. They end in the failure callback with result 0, and the
// empty request list at the end shows that neither reached the peer.
TEST_F(IpoDeskFetchTest, RequestsWithoutTheirCodeOrPageAreNotSent) {
    Outcome<ResponsePlacingResult> placing;
    NewStockBriefIZViewModel::acquirePlacingResult(std::make_shared<RequestPlacingResult>(),
                                                   placing.success(), placing.failed());
    placing.wait();
    EXPECT_EQ(placing.failures, 1);
    EXPECT_EQ(placing.reply->result(), 0);
    EXPECT_TRUE(placing.onMainThread);
    Outcome<ResponseSponsorsList> sponsors;
    NewStockBriefIZViewModel::acquireSponsorsList(
        std::make_shared<RequestSponsorsList>("mkt_hk", "", std::nullopt, 20), sponsors.success(),
        sponsors.failed());
    sponsors.wait();
    EXPECT_EQ(sponsors.failures, 1);
    EXPECT_EQ(sponsors.reply->result(), 0);
    EXPECT_TRUE(m_peer->requests().empty());
}

}  // namespace
}  // namespace kq
