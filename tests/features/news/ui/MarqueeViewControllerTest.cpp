/*
 * Opens headlines through a MarqueeViewController and checks the windows, addresses and read
 * states that result. A headline's body file holds a web address: the controller reads it from the
 * path that HeadlineFeed gives for the record and passes title and address to a hook or, when none
 * is set, to an article window. The body files and the message store lie under the fixture's own
 * directory. Where a real window opens, a WebPage factory supplies a page that records addresses
 * instead of loading them.
 */
#include "features/news/ui/MarqueeViewController.h"

#include "NewsTestRecords.h"
#include "ScreenTest.h"
#include "features/news/core/HeadlineFeed.h"
#include "features/news/core/KQMSGNewsManager.h"
#include "features/news/ui/MarqueeView.h"
#include "foundation/AppUser.h"
#include "foundation/FileManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/QueuedWork.h"
#include "ui/WebPage.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTest>

#include <chrono>
#include <stdexcept>

namespace kq {
namespace {

using namespace std::chrono_literals;

class MarqueeViewControllerTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The user object is shared by the whole process, so it is reset before and after each
        // test. Id 7 is the user under which messages are saved and their states read.
        AppUser::resetForTesting();
        AppUser::defaultUser().setUAPID("7");
    }
    void TearDown() override {
        // What the links' and screens' ends queued runs before the next test.
        kq::test::drainMainQueue();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }
    void writeBody(const KQMSG& record, const std::string& content) {
        test::writeFile(HeadlineFeed::localPathOf(record), content);
    }

    // Members are built in the order declared, after the base class that provides m_dir, so the
    // store and the port are created with both variables already pointing below it.
    test::ScopedVariable m_data{"XDG_DATA_HOME", (m_dir / "xdg-data").c_str()};
    test::ScopedVariable m_cache{"XDG_CACHE_HOME", (m_dir / "xdg-cache").c_str()};
    KQMSGNewsManager m_store{(m_dir / "AppCache.db").string()};
    // A service that never connects: these cases open what lies on disk.
    std::shared_ptr<MarketDataPort> m_port =
        KQRDSDataManager::create(std::make_shared<ManualClock>(), NotificationCenter::create());
};

TEST_F(MarqueeViewControllerTest, ALineWithoutAPortIsRefused) {
    // The constructor itself checks the port, so no controller can exist without one.
    EXPECT_THROW(MarqueeViewController(nullptr, m_store), std::invalid_argument);
}

TEST_F(MarqueeViewControllerTest, BodyFilesOpenOnlyWebAddresses) {
    struct Case {
        const char* content;
        bool opens;
    };
    // Only http and https addresses come back. Another scheme or an empty file gives no address,
    // and so does a file that does not exist.
    const Case cases[] = {
        {"https://127.0.0.1:8443/web/news/article.html?id=1", true},
        {"http://news.example/a.html", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    int32_t id = 1;
    for (const Case& c : cases) {
        const auto record = test::headline(id++, "title");
        writeBody(*record, c.content);
        EXPECT_EQ(MarqueeViewController::readMsgUrl(HeadlineFeed::localPathOf(*record)).has_value(), c.opens)
            << c.content;
    }
    EXPECT_FALSE(MarqueeViewController::readMsgUrl((m_dir / "missing.txt").string()));
}

TEST_F(MarqueeViewControllerTest, LocalBodyFileOpensOffTheLinkANoticeMarksRead) {
    MarqueeViewController controller(m_port, m_store);
    std::vector<std::pair<std::string, std::string>> shown;
    MarqueeViewController::Hooks hooks;
    // With this hook set, the title and address arrive here in place of a window.
    hooks.showMsgWindow = [&](const std::string& title, const std::string& url) {
        shown.emplace_back(title, url);
    };
    controller.setHooks(std::move(hooks));
    const auto record = test::headline(42, "【异动股】腾讯控股(00700-HK)急升");
    writeBody(*record, "https://127.0.0.1/web/news/article.html?id=42");
    // The message has to be in the store first, or there would be no state to read for id 42.
    // State 1 is unread and 2 is read.
    ASSERT_TRUE(m_store.saveToUserID("7", *record));

    controller.selectedWithModel(record);
    // No events are pumped in between, so the hook has run by the time selectedWithModel returns.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "【异动股】腾讯控股(00700-HK)急升");
    EXPECT_EQ(shown[0].second, "https://127.0.0.1/web/news/article.html?id=42");
    EXPECT_EQ(m_store.msgStateForKey(42, "7"), 1);  // a click on the line leaves it unread

    // The notice's path opens the same body but also marks the message, which takes its state from
    // 1 to 2.
    controller.p_msgHandle(record);
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(m_store.msgStateForKey(42, "7"), 2);
}

// A page that shows in place and records the addresses it loads.
class ArticleRecordingPage : public WebPage {
public:
    // The list is shared with the test because the page can be destroyed along with its window
    // while the test still reads the addresses.
    explicit ArticleRecordingPage(std::shared_ptr<std::vector<std::string>> loaded)
        : m_loaded(std::move(loaded)) {}
    void setClient(WebPageClient*) override {}
    QWidget* view() override { return m_view.get(); }
    void addScriptMessageHandler(const std::string&) override {}
    // Nothing is fetched; true tells the caller that the load was accepted.
    bool loadUrl(const std::string& url) override {
        m_loaded->push_back(url);
        return true;
    }

private:
    std::shared_ptr<std::vector<std::string>> m_loaded;
    std::unique_ptr<QWidget> m_view = std::make_unique<QWidget>();
};

// Visibility is tested as well as the title, because a closed window remains among the top-level
// widgets until it is deleted.
std::vector<QWidget*> shownWindowsTitled(const QString& title) {
    std::vector<QWidget*> found;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->windowTitle() == title) found.push_back(top);
    }
    return found;
}

TEST_F(MarqueeViewControllerTest, HeadlinesShareTheOpenArticleWindowUntilItCloses) {
    auto loaded = std::make_shared<std::vector<std::string>>();
    WebPage::setFactory([loaded] { return std::make_unique<ArticleRecordingPage>(loaded); });
    // The factory is set for the whole process, and a failed ASSERT returns early, so a scope
    // guard clears it on every way out.
    const auto restore = qScopeGuard([] { WebPage::setFactory(nullptr); });
    MarqueeViewController controller(m_port, m_store);
    const auto first = test::headline(51, "第一条");
    const auto second = test::headline(52, "第二条");
    writeBody(*first, "https://127.0.0.1/web/news/article.html?id=51");
    writeBody(*second, "https://127.0.0.1/web/news/article.html?id=52");

    controller.selectedWithModel(first);
    controller.selectedWithModel(second);
    // The second headline reuses the window, which keeps the first one's title although its page
    // moves on to the second address.
    const auto windows = shownWindowsTitled(QStringLiteral("第一条"));
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_TRUE(shownWindowsTitled(QStringLiteral("第二条")).empty());
    // The loads may need the event loop to run, so the test waits for both before it looks at the
    // last address.
    ASSERT_TRUE(test::pumpEventsUntil([&] { return loaded->size() >= 2; }, 20s));
    EXPECT_EQ(loaded->back(), "https://127.0.0.1/web/news/article.html?id=52");
    ASSERT_TRUE(controller.articlePage());
    EXPECT_EQ(controller.articlePage()->requestURL(), "https://127.0.0.1/web/news/article.html?id=52");
    const QSize size = MarqueeViewController::articleWindowSize();
    // 983 by 662 is the upper limit; the size may come out smaller.
    EXPECT_LE(size.width(), 983);
    EXPECT_LE(size.height(), 662);

    // Closed, the window goes; the next headline opens its own, under its own title.
    windows.front()->close();
    // Closing only queues the window's deletion. Sending the deferred deletes by hand removes it
    // now, which the check for a missing article page relies on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(controller.articlePage());
    controller.selectedWithModel(second);
    const auto reopened = shownWindowsTitled(QStringLiteral("第二条"));
    ASSERT_EQ(reopened.size(), 1u);
    // This window is closed and deleted too, while the controller and the page factory are still
    // in place.
    reopened.front()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(MarqueeViewControllerTest, TheLineFillsTheControllersView) {
    MarqueeViewController controller(m_port, m_store);
    controller.view()->resize(500, 20);
    controller.view()->show();
    // The width and the timer are read only after the window is exposed, when the view has its
    // size and the line can be running.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller.view()));
    ASSERT_TRUE(controller.marqueeView());
    EXPECT_EQ(controller.marqueeView()->width(), 500);
    // Running unless the pointer rests on it, which the offscreen window may report.
    EXPECT_TRUE(controller.marqueeView()->hasTimer());
}

}  // namespace
}  // namespace kq
