#include "ScreenTest.h"
#include "WebTestSupport.h"

#include "app/KQWebPanel.h"
#include "features/login/ui/LoginEmbeddedPage.h"
#include "features/login/ui/LoginWebView.h"
#include "foundation/AlertPresenter.h"
#include "peers/HttpTestServer.h"
#include "ui/KQWindowFrameView.h"
#include "ui/LocalizedText.h"
#include "ui/Panel.h"
#include "ui/PanelTitleBar.h"
#include "ui/QtAlertPresenter.h"
#include "ui/WebPage.h"
#include "ui/controls/MainNewsViewController.h"
#include "ui/web/WebEngine.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using peers::HttpTestServer;

// The colour the test pages paint their background with, so that a sampled pixel proves the page was drawn.
const QColor kPageColor(0x12, 0xAB, 0x34);
const std::string kPageStyle = "<style>body{background:#12AB34;color:#000;font:14px 'DejaVu Sans'}</style>";

// Where a window stood when its content first showed, and whether it was on screen by then: the moment its
// page's view appears and begins loading.
class ContentShownAt : public QObject {
public:
    explicit ContentShownAt(QString title) : m_title(std::move(title)) { qApp->installEventFilter(this); }
    ~ContentShownAt() override { qApp->removeEventFilter(this); }
    std::optional<QPoint> position;
    bool windowWasExposed = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!position && event->type() == QEvent::Show && watched->isWidgetType()) {
            const auto* widget = static_cast<QWidget*>(watched);
            // The panel's own title bar and close control, where no window manager draws them, show with it.
            const auto* panel = dynamic_cast<const Panel*>(widget->window());
            const bool ownFrame = panel && (widget == panel->closeControl() ||
                                            widget == static_cast<const QWidget*>(panel->ownTitleBar()));
            if (!widget->isWindow() && !ownFrame && widget->window()->windowTitle() == m_title) {
                position = widget->window()->pos();
                const QWindow* handle = widget->window()->windowHandle();
                windowWasExposed = handle && handle->isExposed();
            }
        }
        return false;
    }

private:
    QString m_title;
};

class WebPagesTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        QtAlertPresenter::install();
        m_site.route("GET", "/blank", htmlPage("<p>blank</p>"));
        ASSERT_TRUE(m_site.start());
        m_runs = WebEngine::install({[this] { return std::vector<std::string>{m_site.baseUrl()}; }, {}});
    }
    void TearDown() override {
        WebEngine::uninstall();
        AlertPresenter::setShared(nullptr);
        ScreenTest::TearDown();
    }

    static void save(const QImage& picture, const char* name) {
        QDir().mkpath(QStringLiteral("screenshots"));
        picture.save(QString::fromUtf8("screenshots/") + QString::fromUtf8(name));
    }

    // Keeps answering the terminal's dialogs: "确定" for alerts, then the confirm answers in turn. Each text
    // is kept.
    void answerDialogs(std::vector<QString> buttons) {
        m_buttons = std::move(buttons);
        m_answerer = std::make_unique<QTimer>();
        QObject::connect(m_answerer.get(), &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (!widget->isVisible() || m_buttons.empty()) continue;
                for (QAbstractButton* button : widget->findChildren<QAbstractButton*>()) {
                    if (button->text() != m_buttons.front() || !button->isVisible() ||
                        button->window() != widget) {
                        continue;
                    }
                    std::string text;
                    if (auto* box = qobject_cast<QMessageBox*>(widget)) {
                        text = box->informativeText().toStdString();
                    } else {
                        for (const QLabel* label : widget->findChildren<QLabel*>())
                            text += label->text().toStdString();
                    }
                    m_dialogTexts.push_back(text);
                    m_buttons.erase(m_buttons.begin());
                    button->click();
                    return;
                }
            }
        });
        m_answerer->start(10);
    }

    // Whether the page's view has been drawn: the test colour behind, and the page's dark text on it.
    bool drawn(QWidget* view) {
        return waitUntil([view] {
            const QImage picture = view->grab().toImage();
            if (picture.isNull() ||
                picture.pixelColor(picture.width() / 2, picture.height() - 5) != kPageColor) {
                return false;
            }
            for (int y = 0; y < picture.height() / 2; ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    if (picture.pixelColor(x, y).lightness() < 40) return true;
                }
            }
            return false;
        });
    }

    HttpTestServer m_site;
    bool m_runs = false;
    std::vector<QString> m_buttons;
    std::vector<std::string> m_dialogTexts;
    std::unique_ptr<QTimer> m_answerer;
};

TEST_F(WebPagesTest, ThePanelAnswersThePageWithTheTerminalsOwnDialogs) {
    if (!m_runs) GTEST_SKIP() << "no web engine here";
    m_site.route("GET", "/verify",
                 htmlPage(R"(<p>verify</p><script>
        window.addEventListener('load', function () {
            alert('请先验证手机');
            var ok = confirm('现在验证？');
            window.webkit.messageHandlers.CallBack_OnLoginAfterVerify.postMessage({ok: ok});
        });
    </script>)",
                          kPageStyle));
    KQWebPanel panel(QRect(0, 0, 420, 300), "验证", WebPage::make(), {m_site.baseUrl()});
    ASSERT_TRUE(panel.showsPage());
    answerDialogs({localizedText("确定"), localizedText("确定")});
    panel.show();
    ASSERT_TRUE(panel.load(m_site.url("/verify")));
    ASSERT_TRUE(waitUntil([&] { return panel.acceptedScriptMessages() == 1; }));
    ASSERT_EQ(m_dialogTexts.size(), 2u);
    EXPECT_NE(m_dialogTexts[0].find("请先验证手机"), std::string::npos) << m_dialogTexts[0];
    EXPECT_NE(m_dialogTexts[1].find("现在验证？"), std::string::npos) << m_dialogTexts[1];
    EXPECT_EQ(panel.lastScriptMessage(), (nlohmann::json{{"ok", true}}));
    EXPECT_TRUE(panel.isVisible());
}

// The operator's login page posts the user name and password: the screen gets them, once.
class LoginClient : public LoginWebPageClient {
public:
    bool decidePolicyForNavigation(const std::string&) override { return true; }
    void didReceiveScriptMessage(const std::string& name, const std::string&,
                                 const nlohmann::json& body) override {
        messages.emplace_back(name, body);
    }
    void estimatedProgressChanged(double progress) override { lastProgress = progress; }
    void runAlert(const std::string&, std::function<void()> completion) override { completion(); }
    void runConfirm(const std::string&, std::function<void(bool)> completion) override { completion(false); }
    std::vector<std::pair<std::string, nlohmann::json>> messages;
    double lastProgress = 0;
};

TEST_F(WebPagesTest, TheWebLoginPagePostsTheAccountToTheLoginScreen) {
    if (!m_runs) GTEST_SKIP() << "no web engine here";
    m_site.route("GET", "/login",
                 htmlPage(R"HTML(<h3>登录</h3><input id="u" value="demo"><input id="p" type="password"
        value="demo1234"><button id="go" onclick="window.webkit.messageHandlers.CallBack_OnLoginNow.postMessage(
        {userName: document.getElementById('u').value, pwd: document.getElementById('p').value})">登录</button>
        <script>if (location.search == '?go=1') document.getElementById('go').click();</script>)HTML",
                          kPageStyle));
    auto page =
        std::make_unique<LoginEmbeddedPage>(WebPage::make(), std::vector<std::string>{m_site.baseUrl()});
    LoginEmbeddedPage* login = page.get();
    LoginClient client;
    login->setClient(&client);
    LoginWebView view(std::move(page));
    view.resize(360, 240);
    view.show();
    login->loadUrl(m_site.url("/login"));
    ASSERT_TRUE(drawn(&view));
    EXPECT_TRUE(waitUntil([&] { return client.lastProgress == 1.0; }));
    save(view.grab().toImage(), "web_login.png");

    // The page presses its own button, as the user would.
    login->loadUrl(m_site.url("/login?go=1"));
    ASSERT_TRUE(waitUntil([&] { return !client.messages.empty(); }));
    ASSERT_EQ(client.messages.size(), 1u);
    EXPECT_EQ(client.messages[0].first, "CallBack_OnLoginNow");
    EXPECT_EQ(client.messages[0].second, (nlohmann::json{{"userName", "demo"}, {"pwd", "demo1234"}}));
    login->setClient(nullptr);
}

TEST_F(WebPagesTest, ArticlesAndNoticesShowInTheSharedWebWindow) {
    if (!m_runs) GTEST_SKIP() << "no web engine here";
    m_site.route("GET", "/news/article",
                 htmlPage("<h2>腾讯控股公布季度业绩</h2><p>收入同比增长，"
                          "期内盈利超出市场预期。</p>",
                          kPageStyle));
    MainNewsViewController news;
    news.setRequestURL(m_site.url("/news/article"));
    news.view()->resize(480, 320);
    news.view()->show();
    ASSERT_NE(news.webView().view(), nullptr);
    ASSERT_TRUE(drawn(news.view()));
    EXPECT_EQ(news.webView().currentUrl(), m_site.url("/news/article"));
    save(news.view()->grab().toImage(), "web_article.png");

    m_site.route("GET", "/notice",
                 htmlPage("<h3>本地行情公告</h3><p>本地行情为开发与演示而设：报价、成交与账户均由"
                          "本机模拟生成，不代表任何真实市场。</p>",
                          kPageStyle));
    ContentShownAt noticeShown(QStringLiteral("公告"));
    MainNewsViewController::showWebViewWithUrl(m_site.url("/notice"), "公告", QSize(480, 360), false);
    QWidget* window = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top->windowTitle() == QStringLiteral("公告")) window = top;
        }
        return window != nullptr;
    }));
    ASSERT_TRUE(drawn(window));
    // The window was in its place and on screen before its page began: the engine's first frame finds it
    // there.
    ASSERT_TRUE(noticeShown.position);
    EXPECT_EQ(window->pos(), *noticeShown.position);
    EXPECT_TRUE(noticeShown.windowWasExposed);
    save(window->grab().toImage(), "web_notice.png");
    window->close();
    // The closed window goes, with its page, before the engine's profile at the end of the run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        EXPECT_NE(top->windowTitle(), QStringLiteral("公告"));
    }

    // A headline's window has its title strip, showing the headline.
    MainNewsViewController::showWebViewWithUrl(m_site.url("/notice"), "头条", QSize(480, 360), false, nullptr,
                                               2);
    QWidget* headline = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top->windowTitle() == QStringLiteral("头条")) headline = top;
        }
        return headline != nullptr;
    }));
    KQWindowFrameView* strip = nullptr;
    for (QWidget* child : headline->findChildren<QWidget*>()) {
        if (auto* found = dynamic_cast<KQWindowFrameView*>(child)) strip = found;
    }
    ASSERT_TRUE(strip);
    // The page with its strip shows once the window is on screen.
    ASSERT_TRUE(waitUntil([strip] { return strip->isVisible(); }));
    EXPECT_EQ(strip->title(), QStringLiteral("头条"));
    EXPECT_EQ(strip->height(), MainNewsViewController::kStripHeight);
    EXPECT_TRUE(drawn(headline));
    // Where no window manager frames it, the strip is its only title: the close control stands in its corner.
    auto* panel = dynamic_cast<Panel*>(headline);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(waitUntil([panel] { return panel->closeControl() && panel->closeControl()->isVisible(); }));
    EXPECT_FALSE(panel->ownTitleBar() && panel->ownTitleBar()->isVisible());
    const QRect corner(panel->closeControl()->mapTo(headline, QPoint()), panel->closeControl()->size());
    EXPECT_TRUE(QRect(strip->mapTo(headline, QPoint()), strip->size()).contains(corner));
    // Escape closes it, also while the page holds the keyboard.
    QWidget* page = nullptr;
    for (QWidget* child : headline->findChildren<QWidget*>()) {
        if (child->focusProxy() || child->inherits("QWebEngineView")) page = child;
    }
    ASSERT_TRUE(page);
    headline->activateWindow();
    page->setFocus();
    QWidget* keys = page->focusProxy() ? page->focusProxy() : page;
    QTest::keyClick(keys, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([headline] { return !headline->isVisible(); }));
    headline->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(WebPagesTest, WithoutTheEngineNoWindowIsMadeAndTheCloseIsAskedAtOnce) {
    WebEngine::uninstall();
    MainNewsViewController news;
    EXPECT_EQ(news.webView().view(), nullptr);
    const size_t windows = QApplication::topLevelWidgets().size();
    bool asked = false;
    // Not a web address: nothing is opened anywhere.
    MainNewsViewController::showWebViewWithUrl("file:///etc/hostname", "x", QSize(10, 10), false, [&asked] {
        asked = true;
        return true;
    });
    EXPECT_TRUE(asked);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
}

}  // namespace
}  // namespace kq::test
