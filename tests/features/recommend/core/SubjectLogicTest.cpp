/*
 * Runs the requests for subject pages, single subjects and picture sharing over HTTP to a local
 * API server and watches how their completions come back. SetUp starts the server, makes the
 * client trust its certificate and points the main API host at it. Each request gets an Outcome of
 * its own, whose wait() runs the main queue until a completion has been noted. The last test needs
 * no server and asks the subject desk directly.
 */
#include "features/recommend/core/RecommendStockLogic.h"
#include "features/recommend/core/RequestSubject.h"
#include "features/recommend/core/RequestSubjectLogic.h"
#include "features/recommend/core/RequestSubjectsList.h"

#include "HttpTestEnvironment.h"
#include "http/RequestManager.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/LocalApiServer.h"
#include "localmarket/SubjectDesk.h"
#include "peers/HttpApiPeer.h"
#include "peers/HttpTestServer.h"
#include "peers/TestCertificateAuthority.h"
#include "platform/HttpClient.h"
#include "platform/MainQueue.h"
#include "support/QueuedWork.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace kq {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// The longest wait for a completion. It has to stay above the 10 s delay of the silent server
// below, so that a late reply would still be received and counted.
constexpr auto kPatience = 20s;

// Which completion ran, how often and on which thread; `returned` is set by the test once the call is back,
// so a completion that ran inside the call shows.
template <class Reply>
struct Outcome {
    int successes = 0;
    int failures = 0;
    // This and afterReturn start true and can only turn false, so one completion on the wrong
    // thread or inside the call shows even if a correct one follows.
    bool onMainThread = true;
    bool afterReturn = true;
    bool returned = false;
    std::shared_ptr<Reply> reply;

    // The callbacks keep a plain pointer to this object, so it must stay in place until the last
    // completion has run.
    std::function<void(std::shared_ptr<Reply>)> success() {
        return [this](std::shared_ptr<Reply> r) { note(std::move(r), successes); };
    }
    std::function<void(std::shared_ptr<Reply>)> failed() {
        return [this](std::shared_ptr<Reply> r) { note(std::move(r), failures); };
    }
    bool done() const { return successes + failures > 0; }
    void wait() {
        // Set before the queue runs: completions delivered from here on count as after the return,
        // while one that ran inside the call has already turned afterReturn false.
        returned = true;
        ASSERT_TRUE(MainQueue::shared().runUntil([this] { return done(); }, kPatience));
        // A second completion would be queued by now.
        test::drainMainQueue();
    }

private:
    void note(std::shared_ptr<Reply> r, int& count) {
        ++count;
        onMainThread = onMainThread && MainQueue::isMainThread();
        afterReturn = afterReturn && returned;
        reply = std::move(r);
    }
};

class SubjectLogicTest : public test::HttpTestEnvironment {
protected:
    void SetUp() override {
        HttpTestEnvironment::SetUp();
        m_api = std::make_unique<localmarket::LocalApiServer>(
            localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "ca");
        std::string error;
        ASSERT_TRUE(m_api->start(0, {}, &error)) << error;
        // Kept so that TearDown can put it back, as the CA file is a setting of the whole process.
        m_previousCaFile = HttpClient::caFile();
        // The certificate file and the base URL are asked for only once the server has started.
        HttpClient::setCaFile(m_api->caCertFile().string());
        pointAt(m_api->baseUrl());
        user().setUid("demo");
    }
    void TearDown() override {
        m_api->stop();
        HttpClient::setCaFile(m_previousCaFile);
        // One test shortens the default time-out; it is static, so without this the short value
        // would reach later tests.
        RequestManager::setDefaultTimeOut(RequestManager::kDefaultTimeOut);
        HttpTestEnvironment::TearDown();
    }
    static void pointAt(const std::string& base) {
        ResponseServersDomain::Hosts hosts;
        hosts.mainApiHost = base.substr(base.find("://") + 3);
        ResponseServersDomain::setHosts(hosts);
    }

    std::unique_ptr<localmarket::LocalApiServer> m_api;
    std::string m_previousCaFile;
};

TEST_F(SubjectLogicTest, PageRequestsNameTheUserAndSendTextParameters) {
    // The missing number becomes an empty string, and -1 and 0 go out as the texts "-1" and "0",
    // neither refused nor corrected on this side.
    const RequestSubjectsList page(std::nullopt, "classic", -1, 0);
    EXPECT_EQ(page.requestParamsDic(),
              (json{{"serialno", ""}, {"type", "classic"}, {"pageindex", "-1"}, {"pagesize", "0"}}));
    EXPECT_NE(page.postRequestURL().find("/kthapp/SubjectService/GetStockSubjects?"), std::string::npos);
    EXPECT_NE(page.postRequestURL().find("uid=demo"), std::string::npos);
    const RequestSubject one(std::nullopt);
    EXPECT_EQ(one.requestParamsDic(), (json{{"serialno", ""}}));
    // A single subject is asked for without naming the user, unlike a page.
    EXPECT_EQ(one.postRequestURL().find("uid="), std::string::npos);
}

TEST_F(SubjectLogicTest, TodayAndClassicPagesComeUntilAnEmptyOne) {
    Outcome<ResponseRecommendStockList> today;
    RecommendStockLogic::serialno("", "recommend", 1, 3, today.success(), today.failed());
    today.wait();
    EXPECT_EQ(today.successes, 1);
    EXPECT_EQ(today.failures, 0);
    EXPECT_TRUE(today.onMainThread);
    EXPECT_TRUE(today.afterReturn);
    ASSERT_EQ(today.reply->m_subjects().size(), 3u);
    EXPECT_FALSE(today.reply->m_subjects()[0]->m_stocks().empty());

    size_t classic = 0;
    // Pages are counted from 1 and asked for until one comes back empty, and their sizes must add
    // up to the desk's full count. The limit of 10 ends the loop should an empty page never come.
    for (int64_t page = 1;; ++page) {
        Outcome<ResponseRecommendStockList> outcome;
        RecommendStockLogic::serialno(std::nullopt, "classic", page, 15, outcome.success(), outcome.failed());
        outcome.wait();
        ASSERT_EQ(outcome.successes, 1) << outcome.reply->msg();
        if (outcome.reply->m_subjects().empty()) break;
        classic += outcome.reply->m_subjects().size();
        ASSERT_LT(page, 10);
    }
    EXPECT_EQ(classic, localmarket::SubjectDesk::kClassicCount);

    // The panel's logic asks for the same page under its own name.
    Outcome<ResponseSubjectsList> panel;
    RequestSubjectLogic::serialno("", "recommend", 1, 15, panel.success(), panel.failed());
    panel.wait();
    // Up to 15 were asked for and 3 come, so the page size of 3 used at the start had not cut the
    // list short.
    EXPECT_EQ(panel.reply->m_subjects().size(), 3u);
}

TEST_F(SubjectLogicTest, OneSubjectComesWithTitleAndLinkAndAnUnknownOneFails) {
    Outcome<ResponseSubject> found;
    // Given a number and the two completions only, the logic asks for one subject instead of a
    // page.
    RecommendStockLogic::serialno("S004", found.success(), found.failed());
    found.wait();
    ASSERT_EQ(found.successes, 1) << found.reply->msg();
    EXPECT_EQ(found.reply->m_subject()->m_serialno(), "S004");
    EXPECT_EQ(found.reply->m_title(), found.reply->m_subject()->m_name());
    EXPECT_FALSE(found.reply->m_link().value_or("").empty());

    Outcome<ResponseSubject> missing;
    RecommendStockLogic::serialno("S999", missing.success(), missing.failed());
    missing.wait();
    EXPECT_EQ(missing.failures, 1);
    // The failure completion gets a reply too, and the reason is read from it.
    EXPECT_EQ(missing.reply->msg(), "专题不存在");
}

TEST_F(SubjectLogicTest, WithoutTheUserThePageIsRefused) {
    // Both ids are cleared, so the request has neither to name the user by.
    user().setUid(std::nullopt);
    user().setUAPID(std::nullopt);
    Outcome<ResponseSubjectsList> outcome;
    RequestSubjectLogic::serialno("", "classic", 1, 15, outcome.success(), outcome.failed());
    outcome.wait();
    EXPECT_EQ(outcome.failures, 1);
}

TEST_F(SubjectLogicTest, AReplyThatNeverComesFailsOnceOnTheMainQueue) {
    // The same authority the local market made, so the terminal's side trusts this server too.
    std::string error;
    const auto authority = peers::TestCertificateAuthority::openOrGenerate(m_dir / "ca", &error);
    ASSERT_TRUE(authority) << error;
    peers::HttpTestServer silent(*authority);
    peers::HttpTestServer::Reply late;
    // Far longer than the 0.5 s time-out set below, with a body that reads as a success. If the
    // time-out did not work, this reply would arrive within the patience of 20 s and count as a
    // success.
    late.delay = 10s;
    late.body = R"({"result":1,"data":[]})";
    silent.route("POST", "/kthapp/SubjectService/GetStockSubjects", late);
    ASSERT_TRUE(silent.start());
    pointAt(silent.baseUrl());
    RequestManager::setDefaultTimeOut(0.5);
    Outcome<ResponseRecommendStockList> outcome;
    RecommendStockLogic::serialno("", "recommend", 1, 3, outcome.success(), outcome.failed());
    outcome.wait();
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_TRUE(outcome.onMainThread);
    EXPECT_EQ(outcome.reply->msg(), "加载失败");
    silent.stop();
}

TEST_F(SubjectLogicTest, ASharedPictureGetsAnAddressAndOtherUploadsAreRefused) {
    // The PNG signature and four zero bytes, not a whole picture; that is enough for the upload to
    // be accepted.
    const Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 0};
    Outcome<ResponseShareService> shared;
    RequestSubjectLogic::shareImg(png, "title", "trade", shared.success(), shared.failed());
    shared.wait();
    ASSERT_EQ(shared.successes, 1) << shared.reply->msg();
    const std::string url = shared.reply->m_ShareUrl();
    ASSERT_NE(url.find("/kthapp/h5service/sharepage?id="), std::string::npos) << url;
    // Fetching the address shows that it leads to a page with a picture, not just that it has the
    // right form.
    const auto page = HttpClient::get(url);
    EXPECT_NE(std::string(page.body.begin(), page.body.end()).find("<img"), std::string::npos);

    // One upload is no picture and the other is a single byte over the limit. Both must fail with
    // a reply whose address is empty.
    for (const Bytes& bad :
         {toBytes("<html>not a picture</html>"), Bytes(localmarket::SubjectDesk::kMaxShareBytes + 1, 0xFF)}) {
        Outcome<ResponseShareService> refused;
        RequestSubjectLogic::shareImg(bad, std::nullopt, std::nullopt, refused.success(), refused.failed());
        refused.wait();
        EXPECT_EQ(refused.failures, 1);
        EXPECT_TRUE(refused.reply->m_ShareUrl().empty());
    }
}

// A subject's stocks tell the prices and changes of their live quotes, top riser first, so that its leading
// stock (the first) is the one its live table shows on top; an unchanged stock reads "0.00", never "-0.00".
TEST(SubjectDeskLiveTest, StocksTellTheirLiveQuotes) {
    localmarket::SubjectDesk desk;
    desk.setLiveQuotes([](const std::string& code) -> std::optional<localmarket::SubjectDesk::LiveQuote> {
        // The change is made from the last character's code and runs from -2 to 2: '0' is 48, 48 %
        // 5 is 3, less 2 gives 1, and the price is 10.1. A '9' gives 0, which is quoted as
        // -0.0001, since rounding that to two places would otherwise show a minus sign.
        const double change = static_cast<double>(code.back() % 5) - 2;
        return localmarket::SubjectDesk::LiveQuote{10 + change / 10, change == 0 ? -0.0001 : change};
    });
    size_t checked = 0;
    for (size_t index = 0; index < localmarket::SubjectDesk::kRecommendCount; ++index) {
        const nlohmann::json subject = desk.subjectAt(index);
        // Higher than any change used here, so the first stock of a subject passes the order
        // check.
        double previous = 1e9;
        for (const auto& stock : subject["stocks"]) {
            // Top riser first: the first stock is the subject's leading one.
            const double shown = std::stod(stock["zdf"].get<std::string>());
            EXPECT_LE(shown, previous);
            previous = shown;
            const std::string code = stock["code"];
            // The same sum as in the quote source, so the expected texts follow from the code
            // alone: for a last '0' they are "10.100" and "1.00".
            const double change = static_cast<double>(code.back() % 5) - 2;
            SCOPED_TRACE(code);
            EXPECT_EQ(stock["xj"], fmt::format("{:.3f}", 10 + change / 10));
            EXPECT_EQ(stock["zdf"], change == 0 ? std::string("0.00") : fmt::format("{:.2f}", change));
            ++checked;
        }
    }
    // Without this, subjects that came with no stocks would pass the loops without a single check.
    EXPECT_GT(checked, 5u);
}

}  // namespace
}  // namespace kq
