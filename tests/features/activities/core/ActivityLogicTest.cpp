/*
 * Runs the activity, advertisement and match sign-up logic over real requests to a local API
 * server that the fixture starts for each test. The fixture points the host table and the CA file
 * at that server and signs in a demo user whose bound phone the test controls. Logic calls answer
 * through completions on the main queue, so a test has to pump that queue before it reads the
 * outcome. Stopping the server in mid-test produces the failure replies.
 */
#include "features/activities/core/ActivePageLogic.h"
#include "features/activities/core/KQCompetitionLogic.h"

#include "HttpTestEnvironment.h"
#include "http/AdvertisementListLogic.h"
#include "http/RequestAdvertisementList.h"
#include "http/RequestManager.h"
#include "http/ResponseAdvertisementList.h"
#include "localmarket/ActivityDesk.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/LocalApiServer.h"
#include "platform/HttpClient.h"
#include "platform/MainQueue.h"
#include "support/QueuedWork.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace kq {
namespace {

using namespace std::chrono_literals;

// An upper bound for a stuck request. The wait ends as soon as its condition holds, so a passing
// test does not spend this time.
constexpr auto kActivityPatience = 20s;

// Which completion ran, how often and on which thread.
template <class Reply>
struct ActivityOutcome {
    int successes = 0;
    int failures = 0;
    // Combined with "and" for each completion, so a single one off the main thread leaves it false
    // for good.
    bool onMainThread = true;
    std::shared_ptr<Reply> reply;

    // The closure keeps a pointer to this object, so the outcome must stay in place until the
    // request has completed. The tests keep it as a local and call wait() before leaving the
    // scope.
    std::function<void(std::shared_ptr<Reply>)> success() {
        return [this](std::shared_ptr<Reply> r) { note(std::move(r), successes); };
    }
    std::function<void(std::shared_ptr<Reply>)> failed() {
        return [this](std::shared_ptr<Reply> r) { note(std::move(r), failures); };
    }
    void wait() {
        ASSERT_TRUE(
            MainQueue::shared().runUntil([this] { return successes + failures > 0; }, kActivityPatience));
        // A second completion would be queued by now.
        test::drainMainQueue();
    }

private:
    // Both closures end here; count refers to the counter of the completion that ran. The latest
    // reply replaces an earlier one, while the counters still reveal that there were two.
    void note(std::shared_ptr<Reply> r, int& count) {
        ++count;
        onMainThread = onMainThread && MainQueue::isMainThread();
        reply = std::move(r);
    }
};

class ActivityLogicTest : public test::HttpTestEnvironment {
protected:
    // The order matters: the server has to be running before its address and CA certificate are
    // read, and the hosts have to be set before a test sends its first request.
    void SetUp() override {
        HttpTestEnvironment::SetUp();
        m_api = std::make_unique<localmarket::LocalApiServer>(
            localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "ca");
        // The phone binding is the account desk's business; here a number is bound or not by the test.
        m_api->activityDesk().setBoundPhone([this](const std::string& uid) {
            // The desk calls this while it handles a request, which may be on another thread than
            // the test's, hence the lock shared with bindPhone(). Any user other than "demo" has
            // no phone.
            std::lock_guard lock(m_phoneMutex);
            return uid == "demo" ? m_phone : std::string();
        });
        std::string error;
        // Port 0 asks the system for a free port, so test runs do not collide. The address is
        // therefore known only after start() has succeeded.
        ASSERT_TRUE(m_api->start(0, {}, &error)) << error;
        // The CA file is a setting shared by all HttpClient calls, so the old value is kept for
        // TearDown() to put back.
        m_previousCaFile = HttpClient::caFile();
        HttpClient::setCaFile(m_api->caCertFile().string());
        const std::string base = m_api->baseUrl();
        ResponseServersDomain::Hosts hosts;
        hosts.mainApiHost = base.substr(base.find("://") + 3);
        ResponseServersDomain::setHosts(hosts);
        user().setUid("demo");
        user().setSession("s-demo");
        // The desk has to know the same session that the user object carries; this ties it to the
        // uid "demo", the one the phone lookup answers for.
        m_api->activityDesk().rememberSession("s-demo", "demo");
    }
    void TearDown() override {
        // The server is stopped before the members go away, because its phone callback uses
        // m_phoneMutex and m_phone, which are destroyed before m_api. Some tests have already
        // stopped it, so this can be a second stop().
        m_api->stop();
        HttpClient::setCaFile(m_previousCaFile);
        HttpTestEnvironment::TearDown();
    }
    // Takes effect at the desk's next lookup, so a test can bind a phone between two requests
    // without restarting the server.
    void bindPhone(std::string phone) {
        std::lock_guard lock(m_phoneMutex);
        m_phone = std::move(phone);
    }

    std::unique_ptr<localmarket::LocalApiServer> m_api;
    std::string m_previousCaFile;
    std::mutex m_phoneMutex;
    std::string m_phone;  // guarded by m_phoneMutex
};

TEST_F(ActivityLogicTest, ActivitiesComeInTwoPagesWithPicturesOnTheServer) {
    ActivityOutcome<ResponseActivePageList> first;
    ActivePageLogic::requestActiveDataWithPage(1, 20, "all", first.success(), first.failed());
    first.wait();
    ASSERT_EQ(first.successes, 1) << first.reply->msg();
    EXPECT_EQ(first.failures, 0);
    EXPECT_TRUE(first.onMainThread);
    EXPECT_EQ(first.reply->m_count(), static_cast<int32_t>(localmarket::ActivityDesk::kActivityCount));
    // Two pages of 20 hold for 21 to 40 activities; a change of kActivityCount beyond that range
    // breaks this number.
    EXPECT_EQ(first.reply->m_pageCount(), 2);
    ASSERT_EQ(first.reply->m_activeArr().size(), 20u);
    // The entry without a picture must lie on the first page, so its index has to stay below 20.
    EXPECT_TRUE(
        first.reply->m_activeArr()[localmarket::ActivityDesk::kActivityWithoutPicture]->m_pp().empty());
    const auto& card = *first.reply->m_activeArr()[0];
    EXPECT_FALSE(card.m_pt().empty());
    const auto picture = HttpClient::get(card.m_pp());
    ASSERT_TRUE(picture.isSuccess()) << card.m_pp();
    ASSERT_GT(picture.body.size(), 2u);
    // A bitmap file begins with the letters "BM", so this shows that the address delivers a
    // picture and not an error page. The size check above keeps the indexing in range.
    EXPECT_EQ(picture.body[0], 'B');
    EXPECT_EQ(picture.body[1], 'M');
    EXPECT_TRUE(HttpClient::get(card.m_url()).isSuccess());

    ActivityOutcome<ResponseActivePageList> second;
    ActivePageLogic::requestActiveDataWithPage(2, 20, "all", second.success(), second.failed());
    second.wait();
    ASSERT_EQ(second.successes, 1);
    // The last page holds the remainder and is not padded: 23 activities would leave 3 here.
    EXPECT_EQ(second.reply->m_activeArr().size(), localmarket::ActivityDesk::kActivityCount - 20);
}

TEST_F(ActivityLogicTest, NoServerGivesTheFailureBlockWithLoadFailed) {
    m_api->stop();
    ActivityOutcome<ResponseActivePageList> page;
    ActivePageLogic::requestActiveDataWithPage(1, 20, "all", page.success(), page.failed());
    page.wait();
    EXPECT_EQ(page.successes, 0);
    // A refused connection still hands the failure block a reply object, with the load-failed text
    // and an empty list, so callers can read msg() directly.
    ASSERT_EQ(page.failures, 1);
    EXPECT_EQ(page.reply->msg(), "加载失败");
    EXPECT_TRUE(page.reply->m_activeArr().empty());
}

TEST_F(ActivityLogicTest, NewStockAdvertisementsComeWithoutTheSubscriptionOne) {
    const RequestAdvertisementList request(std::string(RequestAdvertisementList::kNewStockDataType),
                                           std::string(RequestAdvertisementList::kNewStockResolution),
                                           std::string(), std::nullopt);
    // This call returns the parsed body itself, so unlike the logic calls it needs no pumping of
    // the main queue.
    const auto dic =
        RequestManager::postRequestWithURLString(request.postRequestURL(), request.requestParamsDic(), 3.0);
    ASSERT_TRUE(dic);
    const auto reply = ResponseAdvertisementList::initWithDictionary(*dic);
    ASSERT_EQ(reply->result(), 1);
    ASSERT_TRUE(reply->m_adsDataList());
    ASSERT_EQ(reply->m_adsDataList()->size(), 2u);
    // The server sends two advertisements; the filter takes out the subscription one and leaves
    // the one with a stay time of 5.
    const auto kept = ResponseAdvertisementList::withoutSubscriptions(reply->m_adsDataList());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]->m_stayTime(), 5);
    EXPECT_EQ(kept[0]->m_datatype(), 16);
}

TEST_F(ActivityLogicTest, TheNewStockAdvertisementFetchKeepsOnlyWhatThePagesShow) {
    bool called = false;
    ResponseAdvertisementList::AdsList kept;
    AdvertisementListLogic::refreshNewStockAds([&](const ResponseAdvertisementList::AdsList& ads) {
        // Storing the thread check in the flag makes a callback on another thread look like no
        // callback, so the wait below would time out and fail.
        called = MainQueue::isMainThread();
        kept = ads;
    });
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return called; }, kActivityPatience));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]->m_url().find("MsgSubscribe"), std::string::npos);

    m_api->stop();
    const auto refused = AdvertisementListLogic::queryAdvertisementList(
        RequestAdvertisementList(std::string(RequestAdvertisementList::kNewStockDataType), std::nullopt));
    EXPECT_EQ(refused->result(), 0);
    EXPECT_EQ(refused->msg(), "加载失败");
    // After a failed fetch the list is absent, not empty, which keeps "nothing received" apart
    // from "no advertisements".
    EXPECT_FALSE(refused->m_adsDataList());
}

TEST_F(ActivityLogicTest, SignUpNeedsABoundPhoneAndThenTheMatchShowsIt) {
    ActivityOutcome<ResponseCurrentMatchList> list;
    KQCompetitionLogic::requestCurrentMatchListWithScuccess(list.success(), list.failed());
    list.wait();
    ASSERT_EQ(list.successes, 1) << list.reply->msg();
    ASSERT_TRUE(list.reply->matchLists());
    ASSERT_EQ(list.reply->matchLists()->size(), 1u);
    const auto match = (*list.reply->matchLists())[0];
    EXPECT_EQ(match->gameCode(), 1);
    // Game code 1 with registration code 2 and no sign-up is a state in which CompetitionTitles
    // offers the sign-up button.
    EXPECT_EQ(match->registCode(), 2);
    EXPECT_FALSE(match->userSignedUp());

    ActivityOutcome<ResponseApplyCompetition> refused;
    KQCompetitionLogic::applyCompetitionWithMatchNo(match->matchno, refused.success(), refused.failed());
    refused.wait();
    // m_phone is still empty here, so the desk refuses. The refusal arrives through the failure
    // block with the desk's own message, not the load-failed text.
    ASSERT_EQ(refused.failures, 1);
    EXPECT_EQ(refused.reply->msg(), localmarket::ActivityDesk::kMsgBindFirst);

    bindPhone("13612345678");
    ActivityOutcome<ResponseApplyCompetition> accepted;
    KQCompetitionLogic::applyCompetitionWithMatchNo(match->matchno, accepted.success(), accepted.failed());
    accepted.wait();
    ASSERT_EQ(accepted.successes, 1) << accepted.reply->msg();
    EXPECT_TRUE(accepted.reply->username().has_value());
    EXPECT_TRUE(accepted.reply->password().has_value());
    // Asks the desk directly, so the sign-up is proved on the server and not just claimed by the
    // reply.
    EXPECT_TRUE(m_api->activityDesk().hasSignedUp("demo"));

    // A fresh request is needed because the first list was read before the sign-up.
    ActivityOutcome<ResponseCurrentMatchList> again;
    KQCompetitionLogic::requestCurrentMatchListWithScuccess(again.success(), again.failed());
    again.wait();
    ASSERT_EQ(again.successes, 1);
    EXPECT_TRUE((*again.reply->matchLists())[0]->userSignedUp());
}

}  // namespace
}  // namespace kq
