/*
 * Runs the stock news and notice loaders against an HTTP server on loopback and checks what
 * reaches their callbacks: pages, failures, refused refreshes that run later, and answers
 * overtaken by a newer request. A request goes to the server, where the news route can be held at
 * a gate, and the answer comes back through the main queue, so a test has to pump that queue with
 * drainUntil to see it. Separately, loaders of one kind share a LoadGate, whose busy flag admits
 * one load at a time. Tests shut the server's gate to keep a load pending while they ask again.
 */
#include "features/news/core/IndividualStocksLogic.h"
#include "features/news/core/KQStockNewsAndNoticeBaseObject.h"
#include "http/ResponseServersDomain.h"
#include "localmarket/ApiAnswer.h"
#include "localmarket/StockNewsDesk.h"
#include "peers/HttpTestServer.h"
#include "platform/MainQueue.h"
#include "support/QueuedWork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace kq {
namespace {

using namespace std::chrono_literals;
using localmarket::StockNewsDesk;

// The stock-news host on loopback: the local market's desk, with a gate that holds news replies while shut
// and a canned news body for the failure cases.
class StockNewsLoadingTest : public ::testing::Test {
protected:
    using Server = peers::HttpTestServer;

    void SetUp() override {
        StockNewsDesk::addRoutes(m_server);
        // The desk has already routed this path; the handler given here is the one that answers,
        // which is why m_newsRequests counts the news requests.
        m_server.route("GET", std::string(StockNewsDesk::kNewsPath), [this](const Server::Request& request) {
            // The wait comes before the lock because waitForGate locks m_mutex itself, and taking
            // a std::mutex twice on one thread is undefined. A request held at the gate is not yet
            // counted.
            waitForGate();
            ++m_newsRequests;
            std::lock_guard lock(m_mutex);
            // A canned body is sent as it stands, whatever code or page was asked for; while it is
            // empty the desk answers.
            if (!m_newsBody.empty()) {
                Server::Reply reply;
                reply.body = m_newsBody;
                reply.contentType = "application/json";
                return reply;
            }
            // A parameter that is absent counts as 1; std::stoi throws on text that does not start
            // with a number.
            const auto number = [&](const char* key) {
                const std::string text = request.queryValue(key);
                return text.empty() ? 1 : std::stoi(text);
            };
            return localmarket::apiAnswer(
                1, "", StockNewsDesk::page(request.queryValue("code"), number("page"), number("num"), true));
        });
        std::string error;
        ASSERT_TRUE(m_server.start(&error)) << error;
        ResponseServersDomain::Hosts hosts;
        // The port is read after start has succeeded, so the host can be set only now, before a
        // test makes its first request.
        hosts.stockNewsBase = "http://127.0.0.1:" + std::to_string(m_server.port());
        ResponseServersDomain::setHosts(hosts);
    }
    void TearDown() override {
        // The gate opens first: a handler still waiting there would keep its load pending, and the
        // wait for both busy flags would run its full 20 seconds. The hosts are reset only after
        // the loads have ended.
        openGate();
        drainUntil([this] { return !m_newsGate->busy && !m_noticeGate->busy; });
        ResponseServersDomain::setHosts({});
    }

    void waitForGate() {
        std::unique_lock lock(m_mutex);
        // The predicate covers spurious wakeups and returns at once when the gate is already open.
        m_gateCv.wait(lock, [this] { return m_gateOpen; });
    }
    void shutGate() {
        std::lock_guard lock(m_mutex);
        m_gateOpen = false;
    }
    void openGate() {
        {
            std::lock_guard lock(m_mutex);
            m_gateOpen = true;
        }
        // More than one handler can be waiting, so all are woken, after the lock they need has
        // been released.
        m_gateCv.notify_all();
    }
    void setNewsBody(std::string body) {
        std::lock_guard lock(m_mutex);
        m_newsBody = std::move(body);
    }
    // Pumps the main queue in slices of 5 ms until done holds, for at most 20 seconds, and tests
    // done once more at the end. False means the time ran out, so callers that depend on the
    // result assert it.
    static bool drainUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < deadline) {
            if (MainQueue::shared().runUntil(done, 5ms)) return true;
        }
        return done();
    }

    // The loaders of each kind share a gate, as the screens' do.
    std::shared_ptr<KQStockNewsObject> newsLoader() {
        return KQStockNewsAndNoticeBaseObject::objectWithTitle<KQStockNewsObject>("新闻", "news", 1,
                                                                                  m_newsGate);
    }
    std::shared_ptr<KQStockNoticeObject> noticeLoader() {
        return KQStockNewsAndNoticeBaseObject::objectWithTitle<KQStockNoticeObject>("公告", "gonggao", 2,
                                                                                    m_noticeGate);
    }

    std::shared_ptr<KQStockNewsAndNoticeBaseObject::LoadGate> m_newsGate =
        std::make_shared<KQStockNewsAndNoticeBaseObject::LoadGate>();
    std::shared_ptr<KQStockNewsAndNoticeBaseObject::LoadGate> m_noticeGate =
        std::make_shared<KQStockNewsAndNoticeBaseObject::LoadGate>();
    Server m_server;
    std::mutex m_mutex;
    std::condition_variable m_gateCv;
    bool m_gateOpen = true;
    std::string m_newsBody;
    // Atomic because the server's handler raises it while a test reads it without m_mutex.
    std::atomic<int> m_newsRequests{0};
};

// Collects what the loaders hand back. The blocks capture this, so an object must stay in place
// and outlive every load it was passed to.
struct Delivered {
    std::vector<std::vector<StockListItem>> pages;
    std::vector<std::string> failures;
    KQStockNewsAndNoticeBaseObject::RowsBlock rows() {
        return [this](std::vector<StockListItem> items) { pages.push_back(std::move(items)); };
    }
    KQStockNewsAndNoticeBaseObject::FailedBlock failed() {
        return [this](std::shared_ptr<const Response> reply) { failures.push_back(reply->msg()); };
    }
    // Pages and failures are counted together so that a wait ends whichever way a load goes; the
    // test then checks which it was.
    size_t count() const { return pages.size() + failures.size(); }
};

TEST_F(StockNewsLoadingTest, PagesOfBothKindsComeFromTheHost) {
    auto news = newsLoader();
    auto notices = noticeLoader();
    EXPECT_EQ(news->title(), "新闻");
    EXPECT_EQ(notices->type(), 2);
    Delivered got;
    ASSERT_TRUE(news->refreshData(1, "E00700", got.rows(), got.failed()));
    // The notice loader has its own flag.
    ASSERT_TRUE(notices->refreshData(3, "E00700", got.rows(), got.failed()));
    ASSERT_TRUE(drainUntil([&] { return got.count() == 2; }));
    ASSERT_EQ(got.pages.size(), 2u);
    // The two replies may arrive in either order, so their sizes are sorted. Page 1 has 20 rows,
    // and page 3 has what is left after the first 40, which sorts first as long as it is no more
    // than 20.
    std::vector<size_t> sizes{got.pages[0].size(), got.pages[1].size()};
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<size_t>{static_cast<size_t>(StockNewsDesk::kItemsPerCode - 40), 20u}));
    // An index has no news: an empty page is a success.
    ASSERT_TRUE(news->refreshData(1, "EHSI", got.rows(), got.failed()));
    ASSERT_TRUE(drainUntil([&] { return got.count() == 3; }));
    EXPECT_TRUE(got.pages.back().empty());
    EXPECT_FALSE(m_newsGate->busy);
}

TEST_F(StockNewsLoadingTest, RefreshRefusedWhilePendingRunsWhenTheLoadEnds) {
    auto first = newsLoader();
    auto second = newsLoader();
    KQStockNewsAndNoticeBaseObject base;
    Delivered one, two, none;
    // The base object refuses a refresh outright, and unlike the refusals below it is never run
    // later: none is still empty at the end.
    EXPECT_FALSE(base.refreshData(1, "E00700", none.rows(), none.failed()));
    shutGate();
    ASSERT_TRUE(first->refreshData(1, "E00700", one.rows(), one.failed()));
    // Both news loaders share the gate; the newest refusal of each loader is kept.
    EXPECT_FALSE(second->refreshData(1, "E00005", two.rows(), two.failed()));
    // This refusal replaces the one for E00005, so that code is never requested.
    EXPECT_FALSE(second->refreshData(1, "E00700", two.rows(), two.failed()));
    // A loader is refused by its own pending load too, and its page 2 is kept beside the refusal
    // of the other loader.
    EXPECT_FALSE(first->refreshData(2, "E00700", one.rows(), one.failed()));
    openGate();
    ASSERT_TRUE(drainUntil([&] { return one.count() == 2 && two.count() == 1; }));
    // Four refreshes were asked of the two loaders and three reach the host: page 1 for first,
    // then the kept E00700 of second and page 2 of first.
    EXPECT_EQ(m_newsRequests.load(), 3);
    EXPECT_EQ(one.pages[0].size(), 20u);
    EXPECT_EQ(two.pages[0].size(), 20u);
    EXPECT_EQ(none.count(), 0u);
    ASSERT_TRUE(drainUntil([this] { return !m_newsGate->busy; }));
}

TEST_F(StockNewsLoadingTest, RefusalOfALoaderGoneRunsNothing) {
    auto first = newsLoader();
    Delivered one, gone;
    shutGate();
    ASSERT_TRUE(first->refreshData(1, "E00700", one.rows(), one.failed()));
    {
        // The loader ends with this block while its refusal is still waiting on the gate, which
        // lives on in the fixture.
        auto second = newsLoader();
        EXPECT_FALSE(second->refreshData(1, "E00005", gone.rows(), gone.failed()));
    }
    openGate();
    ASSERT_TRUE(drainUntil([&] { return one.count() == 1 && !m_newsGate->busy; }));
    // That nothing arrives cannot be waited for, so the queued work is run to its end before
    // counting. A request for E00005 would have made the host's count 2.
    ASSERT_TRUE(test::finishQueuedWork());
    EXPECT_EQ(gone.count(), 0u);
    EXPECT_EQ(m_newsRequests.load(), 1);
}

TEST_F(StockNewsLoadingTest, FailingRepliesOfEachKind) {
    struct Case {
        const char* body;
        bool newsSucceeds;
        const char* message;
    };
    // For news, result 2 fails with the reply's own message, result 0 without one gives the
    // timeout text, and a body that does not parse gives the loading failure. Result 1 succeeds
    // even with null data or with list elements that are not objects.
    const Case cases[] = {
        {R"({"result":2,"msg":"m","data":{"list":[]}})", false, "m"},
        {R"({"result":0})", false, "请求超时"},
        {"not json", false, "加载失败"},
        {R"({"result":1,"data":null})", true, ""},
        {R"({"result":1,"data":{"list":[null,1,{"title":"t"}]}})", true, ""},
    };
    auto news = newsLoader();
    for (const Case& c : cases) {
        setNewsBody(c.body);
        Delivered got;
        // One loader goes through all the cases, so being accepted here also shows that the load
        // before it released the gate.
        ASSERT_TRUE(news->refreshData(1, "E00700", got.rows(), got.failed())) << c.body;
        ASSERT_TRUE(drainUntil([&] { return got.count() == 1; })) << c.body;
        EXPECT_EQ(got.pages.size(), c.newsSucceeds ? 1u : 0u) << c.body;
        if (!c.newsSucceeds) {
            EXPECT_EQ(got.failures[0], c.message) << c.body;
        }
        // The flag is clear after either callback.
        EXPECT_FALSE(m_newsGate->busy) << c.body;
    }
}

TEST_F(StockNewsLoadingTest, NoticeReplyOfResultTwoSucceeds) {
    IndividualStocksLogic logic;
    int succeeded = 0;
    // The route is replaced while the server runs. Result 2 is a success for notices, although the
    // same result fails a news page.
    m_server.route("GET", std::string(StockNewsDesk::kNoticePath), [](const Server::Request&) {
        return localmarket::apiAnswer(2, "", nlohmann::json{{"list", {{{"title", "a"}}}}});
    });
    // The reply lists one notice, so succeeded reaches 1 only if the success callback gets that
    // row.
    logic.getStockNoticeLists(
        "E00700", 1, 20,
        [&](std::shared_ptr<ResponseStockNoticeList> reply) { succeeded += reply->rows().size(); }, nullptr);
    ASSERT_TRUE(drainUntil([&] { return succeeded == 1; }));
}

TEST_F(StockNewsLoadingTest, OneLogicAskedTwiceDeliversOnlyTheSecond) {
    IndividualStocksLogic logic;
    std::vector<std::string> codes;
    shutGate();
    // The shut gate holds this request, so the second call is made before the first has an answer.
    logic.getStockNewsLists(
        "E00005", 1, 20,
        [&](std::shared_ptr<ResponseStockNewsList> reply) { codes.push_back(reply->code()); },
        [&](std::shared_ptr<ResponseStockNewsList>) { codes.push_back("failed"); });
    logic.getStockNewsLists(
        "E00700", 1, 20,
        [&](std::shared_ptr<ResponseStockNewsList> reply) { codes.push_back(reply->code()); },
        [&](std::shared_ptr<ResponseStockNewsList>) { codes.push_back("failed"); });
    openGate();
    // Waiting for a code alone could end while the other answer is still on its way, so both
    // requests must have been served.
    ASSERT_TRUE(drainUntil([&] { return m_newsRequests.load() == 2 && !codes.empty(); }));
    // Both requests were served: once the pools' work is over, both answers have been handed over.
    ASSERT_TRUE(test::finishQueuedWork());
    // The overtaken call runs neither of its callbacks; a failure would have added its own entry.
    EXPECT_EQ(codes, std::vector<std::string>{"E00700"});
}

}  // namespace
}  // namespace kq
