/*
 * Checks the web panel, the origin rule behind it and the modal run that shows it, without a real
 * browser page. The fixture installs a page factory whose pages write to one shared log; through
 * the log's client pointer a test then plays the page and sends script messages, alerts and
 * confirmations to the panel. Calls that wait for the user are answered by timers queued
 * beforehand, since the test's own code stands still until they return. Hosts, page factory and
 * alert presenter are global, so the fixture puts them back after each test.
 */
#include "ShellTest.h"

#include "app/KQWebPanel.h"
#include "app/MainViewController.h"
#include "app/core/WebOrigins.h"
#include "foundation/AlertPresenter.h"
#include "foundation/AppUser.h"
#include "http/ResponseServersDomain.h"
#include "ui/KQShareButton.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/QtAlertPresenter.h"
#include "ui/WebPage.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QTextEdit>
#include <QTimer>

namespace kq::test {
namespace {

// A page that shows a plain widget, records what the panel asks of it and lets the test play the page's part.
class RecordingPage : public WebPage {
public:
    // Kept apart from the page and held by shared pointer: a page may be destroyed with its panel,
    // as after a modal run, and the test still reads what was recorded.
    struct Log {
        std::vector<std::string> loaded;
        std::vector<std::string> handlers;
        // Not owned. It is whatever the last setClient call passed, so tests use it only while
        // their panel is alive.
        WebPageClient* client = nullptr;
    };
    explicit RecordingPage(std::shared_ptr<Log> log) : m_log(std::move(log)) {}
    void setClient(WebPageClient* client) override { m_log->client = client; }
    QWidget* view() override { return m_view.get(); }
    void addScriptMessageHandler(const std::string& name) override { m_log->handlers.push_back(name); }
    // Reports success without fetching anything, so a panel's load succeeds and the log holds the
    // address exactly as it was passed.
    bool loadUrl(const std::string& url) override {
        m_log->loaded.push_back(url);
        return true;
    }

private:
    std::shared_ptr<Log> m_log;
    std::unique_ptr<QWidget> m_view = std::make_unique<QWidget>();
};

class WebPanelTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ResponseServersDomain::Hosts hosts;
        hosts.mainApiHost = "api.operator.example";
        hosts.webHost = "www.operator.example";
        ResponseServersDomain::setHosts(hosts);
        // The lambda holds its own share of the log, so the pages made during one test all write
        // to the same one.
        WebPage::setFactory([log = m_log] { return std::make_unique<RecordingPage>(log); });
    }
    // These settings are process-wide and would reach later tests. Dropping the factory also
    // releases its share of the log.
    void TearDown() override {
        WebPage::setFactory(nullptr);
        ResponseServersDomain::setHosts({});
        AlertPresenter::setShared(nullptr);
        ShellTest::TearDown();
    }

    // Clicks the button titled `title` of the first dialog that shows it, keeping the dialog's texts.
    static void answerDialog(const QString& title, QString* text = nullptr) {
        // Must be called before the call that opens the dialog, because the timer fires inside
        // that dialog's event loop. While no visible button has the title, the function queues
        // itself again, so the caller has to be sure that such a button comes up.
        QTimer::singleShot(0, [title, text] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (!widget->isVisible()) continue;
                for (QAbstractButton* button : widget->findChildren<QAbstractButton*>()) {
                    // findChildren goes down the whole tree and also finds the buttons of a dialog
                    // that is a child of this window. Comparing window() leaves those to their own
                    // dialog, so the texts kept belong to the dialog that is answered.
                    if (button->text() != title || !button->isVisible() || button->window() != widget) continue;
                    // The texts are read before the click, which may close the dialog. A message
                    // box gives "text|informative text"; other dialogs give their labels and then
                    // their text views, joined without a separator.
                    if (text) {
                        if (auto* box = qobject_cast<QMessageBox*>(widget)) {
                            *text = box->text() + "|" + box->informativeText();
                        } else {
                            for (const QLabel* label : widget->findChildren<QLabel*>()) *text += label->text();
                            for (const QTextEdit* view : widget->findChildren<QTextEdit*>()) {
                                *text += view->toPlainText();
                            }
                        }
                    }
                    button->click();
                    return;
                }
            }
            answerDialog(title, text);  // not shown yet
        });
    }

    std::shared_ptr<RecordingPage::Log> m_log = std::make_shared<RecordingPage::Log>();
};

TEST(WebOriginsRule, OnlyTheOperatorsOwnOriginsAreTrusted) {
    // The first entry names no port, so it also covers an explicit 443, the default for https, but
    // not 8443. The second names port 89, so the same host without a port, which means 80, is
    // refused.
    const std::vector<std::string> trusted = {"https://api.operator.example", "http://news.operator.example:89"};
    const struct {
        const char* origin;
        bool trusted;
    } cases[] = {
        {"https://api.operator.example", true},
        {"https://api.operator.example/any/page?x=1", true},
        {"HTTPS://API.Operator.Example", true},
        {"https://api.operator.example:443", true},
        {"http://api.operator.example", false},  // another scheme is another origin
        {"https://api.operator.example:8443", false},
        {"https://api.operator.example.evil.example", false},
        {"https://evil.example/?https://api.operator.example", false},
        {"https://api.operator.example@evil.example", false},
        {"http://news.operator.example:89/h5", true},
        {"http://news.operator.example", false},
        {"null", false},
        {"", false},
        {"file:///etc/passwd", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WebOrigins::isTrusted(c.origin, trusted), c.trusted) << c.origin;
    }
}

TEST_F(WebPanelTest, TheOperatorsOriginsFollowTheConfiguredHosts) {
    const std::vector<std::string> origins = WebOrigins::operatorOrigins();
    EXPECT_NE(std::find(origins.begin(), origins.end(), "https://api.operator.example"), origins.end());
    // An empty host must not become an entry made of the scheme alone.
    EXPECT_EQ(std::find(origins.begin(), origins.end(), "https://"), origins.end());
}

TEST_F(WebPanelTest, ThePublicEditionsShareButtonShowsThePagesAddress) {
    // The edition flag sits in the shared user object, so it is kept here and put back at the end.
    // It is set before each panel is built.
    const bool publicEdition = AppUser::defaultUser().isLedrinox();
    AppUser::defaultUser().setLedrinox(false);
    EXPECT_EQ(KQWebPanel(QRect(0, 0, 400, 300), "broker", nullptr).shareButton(), nullptr);
    AppUser::defaultUser().setLedrinox(true);
    KQWebPanel panel(QRect(0, 0, 400, 300), "public", nullptr);
    ASSERT_NE(panel.shareButton(), nullptr);
    ASSERT_TRUE(panel.load("https://www.operator.example/web/page.html?id=3"));
    panel.show();
    // The panel is 400 wide, so an x above 300 puts the button in its last quarter.
    EXPECT_GT(panel.shareButton()->x(), 300);
    panel.shareButton()->shareButtonAction();
    EXPECT_EQ(panel.shareButton()->lastQRAddress(), "https://www.operator.example/web/page.html?id=3");
    ASSERT_NE(panel.shareButton()->qrPopover(), nullptr);
    EXPECT_TRUE(panel.shareButton()->qrPopover()->isShown());
    AppUser::defaultUser().setLedrinox(publicEdition);
}

TEST_F(WebPanelTest, ScriptMessagesAreHeardFromTheOperatorsPagesOnly) {
    KQWebPanel panel(QRect(0, 0, 400, 300), "申请免费实时行情", nullptr);
    // Building the panel registers exactly one handler, before any page is loaded.
    ASSERT_EQ(m_log->handlers, std::vector<std::string>{"CallBack_OnLoginAfterVerify"});
    ASSERT_NE(m_log->client, nullptr);
    const struct {
        const char* name;
        const char* origin;
        bool accepted;
    } cases[] = {
        {"CallBack_OnLoginAfterVerify", "https://api.operator.example", true},
        {"CallBack_OnLoginAfterVerify", "http://www.operator.example/web/page.html", true},
        {"CallBack_OnLoginAfterVerify", "https://evil.example", false},
        {"CallBack_OnLoginAfterVerify", "https://api.operator.example.evil.example", false},
        {"CallBack_OnLoginAfterVerify", "https://api.operator.example:8443", false},
        {"OtherHandler", "https://api.operator.example", false},
    };
    // A running count, so a refused message is seen by the number standing still: over the six
    // cases it goes 1, 2, 2, 2, 2, 2.
    size_t accepted = 0;
    for (const auto& c : cases) {
        // The body repeats the origin, so the check of the last message also proves that this one
        // was kept and not the one before.
        m_log->client->didReceiveScriptMessage(c.name, c.origin, nlohmann::json{{"from", c.origin}});
        accepted += c.accepted ? 1 : 0;
        EXPECT_EQ(panel.acceptedScriptMessages(), accepted) << c.name << " " << c.origin;
        if (c.accepted) {
            EXPECT_EQ(panel.lastScriptMessage()["from"], c.origin);
        }
    }
    // Nothing else happens: no page is loaded and the panel is not closed.
    EXPECT_TRUE(m_log->loaded.empty());
}

TEST_F(WebPanelTest, ClosingThePanelReturnsToTheCaller) {
    auto& content = MainViewController::shareInstance();
    bool shownWhileRunning = false;
    // showPanelWithRequestURL returns only when the panel has closed, so the look at the running
    // panel and the closing are queued first.
    QTimer::singleShot(0, [&] {
        QWidget* window = ModalLoop::modalWindow();
        ASSERT_NE(window, nullptr);
        shownWhileRunning = window == content.weakPanel() && window->windowTitle() == "申请免费实时行情";
        window->close();
    });
    content.showPanelWithRequestURL("https://www.operator.example/apply", "申请免费实时行情", QRect(0, 0, 480, 360));
    EXPECT_TRUE(shownWhileRunning);
    EXPECT_EQ(m_log->loaded, std::vector<std::string>{"https://www.operator.example/apply"});
    EXPECT_EQ(content.weakPanel(), nullptr);  // the panel went with the call
    EXPECT_FALSE(ModalLoop::isRunning());
}

TEST_F(WebPanelTest, ClosePanelEndsTheRun) {
    auto& content = MainViewController::shareInstance();
    // closePanel is called from inside the modal run, and the call below returns only once that
    // run ends.
    QTimer::singleShot(0, [&content] { content.closePanel(); });
    content.showPanelWithRequestURL("https://www.operator.example/a", "A", QRect(0, 0, 300, 200));
    EXPECT_FALSE(ModalLoop::isRunning());
}

TEST_F(WebPanelTest, PageConfirmationsAnswerWithTheButtonPressed) {
    KQWebPanel panel(QRect(0, 0, 400, 300), "T", nullptr);
    panel.show();
    const struct {
        const char* button;
        bool answer;
    } cases[] = {{"确定", true}, {"取消", false}};
    for (const auto& c : cases) {
        // An optional tells "answered no" from "not answered": with a plain bool starting at
        // false, the cancel case would pass even if the callback never ran.
        std::optional<bool> answer;
        QString shown;
        answerDialog(localizedText(c.button), &shown);
        m_log->client->runConfirm("确认删除？", [&answer](bool yes) { answer = yes; });
        ASSERT_TRUE(answer.has_value()) << c.button;
        EXPECT_EQ(*answer, c.answer) << c.button;
        // The bar comes from answerDialog's message box branch: the localized heading is the box's
        // text, and the page's question is its informative text.
        EXPECT_EQ(shown, localizedText("提示") + QStringLiteral("|确认删除？"));
    }
}

TEST_F(WebPanelTest, APageAlertWaitsForItsButton) {
    QtAlertPresenter::install();
    KQWebPanel panel(QRect(0, 0, 400, 300), "T", nullptr);
    panel.show();
    bool continued = false;
    bool shownBeforeAnswer = false;
    QString shown;
    // Runs from the alert's event loop, ahead of the answering click. Had the panel let the page
    // go on without waiting for the button, the flag would already be set here.
    QTimer::singleShot(0, [&] { shownBeforeAnswer = !continued; });
    answerDialog(localizedText("确定"), &shown);
    m_log->client->runAlert("已提交", [&continued] { continued = true; });
    EXPECT_TRUE(shownBeforeAnswer);
    EXPECT_TRUE(continued);
    EXPECT_TRUE(shown.contains(QStringLiteral("已提交")));
}

}  // namespace
}  // namespace kq::test
