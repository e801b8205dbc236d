/*
 * Checks the news screen: the address it builds, when it loads again, its title strip with the
 * share button, and its progress bar, back button and completion call. RecordingPage stands in for
 * the web page: it notes the loads, scripts and back steps asked of it, while a test sends page
 * reports through the client the controller registered. Loading depends on the user's passport id,
 * the language and the time since the last load. User and clock are shared by the whole process,
 * so the fixture resets both around each test.
 */
#include "ScreenTest.h"

#include "foundation/AppUser.h"
#include "platform/ManualClock.h"
#include "ui/KQShareButton.h"
#include "ui/KQWindowFrameView.h"
#include "ui/OwnerTimers.h"
#include "ui/controls/MainNewsViewController.h"
#include "ui/controls/XQButton.h"

#include <QProgressBar>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace kq {
namespace {

// Records what the screen asks of its page; the test plays the page's reports.
class RecordingPage : public MainNewsWebPage {
public:
    void setClient(MainNewsWebPageClient* client) override { m_client = client; }
    QWidget* view() override { return shownView; }
    void loadUrl(const std::string& url) override { loads.push_back(url); }
    void evaluateJavaScript(const std::string& script) override { scripts.push_back(script); }
    // Stays false throughout, so the back button can only be following the canGoBackChanged
    // reports.
    bool canGoBack() const override { return false; }
    void goBack() override { ++backs; }
    // The last address loaded counts as the current one, and before the first load it is empty.
    std::string currentUrl() const override { return loads.empty() ? std::string() : loads.back(); }

    MainNewsWebPageClient* client() const { return m_client; }
    std::vector<std::string> loads;
    std::vector<std::string> scripts;
    int backs = 0;
    // The page's view, if any: the screen adopts it.
    QWidget* shownView = nullptr;

private:
    MainNewsWebPageClient* m_client = nullptr;
};

class NewsWebPageTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        OwnerTimers::setClock(m_clock);
        // A fresh user has no passport id, which NoPassportIdLoadsNothing relies on; tests that
        // expect the news address set one themselves.
        AppUser::resetForTesting();
    }
    void TearDown() override {
        AppUser::resetForTesting();
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }

    // Ownership of the page moves into the controller. The raw pointer is taken before the move,
    // because the unique_ptr is empty afterwards, and it must not be used once the controller is
    // gone.
    std::unique_ptr<MainNewsViewController> make(RecordingPage** page) {
        auto made = std::make_unique<RecordingPage>();
        *page = made.get();
        auto controller = std::make_unique<MainNewsViewController>(std::move(made));
        controller->setNewsHost("news.example.test");
        return controller;
    }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
};

TEST_F(NewsWebPageTest, NewsAddressBySkinAndLanguage) {
    struct Case {
        int64_t skin;
        uint64_t lang;
        std::string query;
    };
    // Two skins share one theme: dark mode and black both ask for "dark".
    const std::vector<Case> cases = {
        {AppSetting::kSkinWhite, AppSetting::kLangTraditionalChinese, "theme=white&uid=P&lang=cht"},
        {AppSetting::kSkinDarkMode, AppSetting::kLangSimplifiedChinese, "theme=dark&uid=P&lang=chs"},
        {AppSetting::kSkinBlack, AppSetting::kLangEnglish, "theme=dark&uid=P&lang=en"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MainNewsViewController::newsPageURL("news.example.test", "P", c.skin, c.lang),
                  "https://news.example.test/pageservice/news.html?" + c.query);
    }
    // A missing id, an empty id and an empty host each give no address at all, rather than one
    // with a gap in it.
    EXPECT_EQ(MainNewsViewController::newsPageURL("news.example.test", std::nullopt, 0, 1), std::nullopt);
    EXPECT_EQ(MainNewsViewController::newsPageURL("news.example.test", "", 0, 1), std::nullopt);
    EXPECT_EQ(MainNewsViewController::newsPageURL("", "P", 0, 1), std::nullopt);
    // A passport id cannot add keys of its own.
    EXPECT_EQ(MainNewsViewController::newsPageURL("h.test", "a&lang=x", 0, 1),
              "https://h.test/pageservice/news.html?theme=white&uid=a%26lang%3Dx&lang=chs");
}

TEST_F(NewsWebPageTest, ReloadsOnlyWhenAppearingAfterThirtySeconds) {
    RecordingPage* page = nullptr;
    auto controller = make(&page);
    // Id and language are set before the view is shown, because they go into the address of the
    // first load.
    AppUser::defaultUser().setUAPID("P");
    settings().setLang(AppSetting::kLangTraditionalChinese);
    QWidget* view = controller->view();
    view->resize(300, 200);
    view->show();
    const std::string news = "https://news.example.test/pageservice/news.html?theme=white&uid=P&lang=cht";
    EXPECT_EQ(page->loads, std::vector<std::string>{news});

    view->hide();
    // 10 s after the load is within the thirty seconds, so showing the view again loads nothing.
    m_clock->advance(10s);
    view->show();
    EXPECT_EQ(page->loads.size(), 1u);
    view->hide();
    // 10 + 21 = 31 s have passed since the load, but only 21 s since the view last appeared. The
    // limit therefore counts from the load, not from the last showing.
    m_clock->advance(21s);
    view->show();
    EXPECT_EQ(page->loads, (std::vector<std::string>{news, news}));

    // An empty address keeps the page; a script runs in the page instead of loading.
    controller->reloadWithURL(std::string());
    controller->reloadWithURL(std::nullopt);
    EXPECT_EQ(page->loads.size(), 2u);
    controller->reloadWithURL("https://other.test/a");
    EXPECT_EQ(page->loads.back(), "https://other.test/a");
    // From here on the string given to reloadWithURL is run as a script, so the count of loads
    // stays at three: the news twice and the other address once.
    controller->setPostType(true);
    controller->reloadWithURL("run()");
    EXPECT_EQ(page->scripts, std::vector<std::string>{"run()"});
    EXPECT_EQ(page->loads.size(), 3u);
}

// As a window the page sits under a 22-point title strip whose share button (public edition only) shows the
// page's address as a QR code; the plain page has neither.
TEST_F(NewsWebPageTest, TheWindowStripSharesThePageAddressAsAQRCode) {
    AppUser::defaultUser().setLedrinox(true);
    RecordingPage* page = nullptr;
    auto controller = make(&page);
    // Created without a parent and not deleted here, since the screen takes it into its own view.
    auto* shown = new QWidget();
    page->shownView = shown;
    // Show type, address and page view are all in place before view() is first asked for.
    controller->setShowType(2);
    const std::string address = "https://news.example.test/a?id=1";
    controller->setRequestURL(address);
    QWidget* view = controller->view();
    view->resize(400, 300);
    view->show();
    ASSERT_TRUE(controller->windowFrameView());
    EXPECT_EQ(controller->windowFrameView()->geometry(), QRect(0, 0, 400, 22));
    KQShareButton* share = controller->shareButton();
    ASSERT_TRUE(share);
    EXPECT_TRUE(share->isVisible());
    // 8 pixels from the right edge and 16 wide gives x = 376; (22 - 16) / 2 = 3 centres the button
    // in the strip.
    EXPECT_EQ(share->geometry(), QRect(400 - 8 - 16, 3, 16, 16));
    // The page gets what the strip leaves: 300 - 22 = 278 pixels.
    EXPECT_EQ(shown->geometry(), QRect(0, 22, 400, 278));
    EXPECT_EQ(controller->progressView()->y(), 22);
    share->shareButtonAction();
    EXPECT_TRUE(share->qrPopover());
    EXPECT_EQ(share->lastQRAddress(), address);

    // With no show type set there is neither strip nor share button, so both pointers are null.
    RecordingPage* plainPage = nullptr;
    auto plain = make(&plainPage);
    plain->view();
    EXPECT_EQ(plain->windowFrameView(), nullptr);
    EXPECT_EQ(plain->shareButton(), nullptr);
    AppUser::defaultUser().setLedrinox(false);
    RecordingPage* brokerPage = nullptr;
    auto broker = make(&brokerPage);
    broker->setShowType(1);
    broker->view()->resize(400, 300);
    broker->view()->show();
    ASSERT_TRUE(broker->shareButton());
    // The view itself is shown, so the button is hidden on its own account. It still exists, and
    // the strip still pushes the progress bar down to 22.
    EXPECT_FALSE(broker->shareButton()->isVisible());
    EXPECT_EQ(broker->progressView()->y(), 22);
}

TEST_F(NewsWebPageTest, NoPassportIdLoadsNothing) {
    RecordingPage* page = nullptr;
    auto controller = make(&page);
    controller->view()->show();
    EXPECT_TRUE(page->loads.empty());
}

TEST_F(NewsWebPageTest, ProgressBackButtonAndCompletion) {
    RecordingPage* page = nullptr;
    auto controller = make(&page);
    int completions = 0;
    controller->setCompletion([&completions] { ++completions; });
    QWidget* view = controller->view();
    view->resize(300, 200);
    view->show();
    MainNewsWebPageClient* client = page->client();
    ASSERT_NE(client, nullptr);

    // Progress below 1 shows the bar. Without a title strip it lies at the very top, one pixel
    // high and as wide as the view.
    client->estimatedProgressChanged(0.4);
    EXPECT_TRUE(controller->progressView()->isVisibleTo(view));
    EXPECT_EQ(controller->progressView()->geometry(), QRect(0, 0, 300, 1));
    // Full progress hides the bar and starts the 2 s wait for the completion call.
    client->estimatedProgressChanged(1.0);
    EXPECT_FALSE(controller->progressView()->isVisibleTo(view));
    // A finished navigation replaces the pending 2 s completion with one after 1 s.
    client->didFinishNavigation();
    m_clock->advance(1s);
    EXPECT_EQ(completions, 1);
    // This brings the clock to 3 s, past the moment the replaced 2 s wait would have ended, and
    // the completion has still run only once.
    m_clock->advance(2s);
    EXPECT_EQ(completions, 1);

    EXPECT_FALSE(controller->backButton()->isVisibleTo(view));
    client->canGoBackChanged(true);
    EXPECT_TRUE(controller->backButton()->isVisibleTo(view));
    EXPECT_EQ(controller->backButton()->pos(), QPoint(4, 4));
    controller->backButton()->click();
    EXPECT_EQ(page->backs, 1);
    client->canGoBackChanged(false);
    EXPECT_FALSE(controller->backButton()->isVisibleTo(view));

    // Without a callback the window may close; once one is set, its answer decides.
    EXPECT_TRUE(controller->windowShouldClose());
    controller->setWindowClosedCallBack([] { return false; });
    EXPECT_FALSE(controller->windowShouldClose());
}

}  // namespace
}  // namespace kq
