#include "features/news/ui/MarqueeViewController.h"

#include "NewsTestRecords.h"
#include "ScreenTest.h"
#include "features/news/core/HeadlineFeed.h"
#include "features/news/core/KQMSGNewsManager.h"
#include "features/news/ui/MarqueeView.h"
#include "foundation/AppUser.h"
#include "foundation/FileManager.h"
#include "platform/MainQueue.h"

#include <QTest>

#include <chrono>

namespace kq {
namespace {

using namespace std::chrono_literals;

class MarqueeViewControllerTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        AppUser::defaultUser().setUAPID("7");
    }
    void TearDown() override {
        MainQueue::shared().runUntil([] { return false; }, 10ms);
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }
    void writeBody(const KQMSG& record, const std::string& content) {
        test::writeFile(HeadlineFeed::localPathOf(record), content);
    }

    test::ScopedEnv m_data{"XDG_DATA_HOME", (m_dir / "xdg-data").c_str()};
    test::ScopedEnv m_cache{"XDG_CACHE_HOME", (m_dir / "xdg-cache").c_str()};
    KQMSGNewsManager m_store{(m_dir / "AppCache.db").string()};
};

TEST_F(MarqueeViewControllerTest, BodyFilesOpenOnlyWebAddresses) {
    struct Case {
        const char* content;
        bool opens;
    };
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
    MarqueeViewController controller(nullptr, m_store);
    std::vector<std::pair<std::string, std::string>> shown;
    MarqueeViewController::Hooks hooks;
    hooks.showMsgWindow = [&](const std::string& title, const std::string& url) {
        shown.emplace_back(title, url);
    };
    controller.setHooks(std::move(hooks));
    const auto record = test::headline(42, "【异动股】腾讯控股(00700-HK)急升");
    writeBody(*record, "https://127.0.0.1/web/news/article.html?id=42");
    ASSERT_TRUE(m_store.saveToUserID("7", *record));

    controller.selectedWithModel(record);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "【异动股】腾讯控股(00700-HK)急升");
    EXPECT_EQ(shown[0].second, "https://127.0.0.1/web/news/article.html?id=42");
    EXPECT_EQ(m_store.msgStateForKey(42, "7"), 1);  // a click on the line leaves it unread

    controller.p_msgHandle(record);
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(m_store.msgStateForKey(42, "7"), 2);
}

TEST_F(MarqueeViewControllerTest, TheLineFillsTheControllersView) {
    MarqueeViewController controller(nullptr, m_store);
    controller.view()->resize(500, 20);
    controller.view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller.view()));
    ASSERT_TRUE(controller.marqueeView());
    EXPECT_EQ(controller.marqueeView()->width(), 500);
    // Running unless the pointer rests on it, which the offscreen window may report.
    EXPECT_TRUE(controller.marqueeView()->hasTimer());
}

}  // namespace
}  // namespace kq
