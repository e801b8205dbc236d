#include "WebTestSupport.h"
#include "foundation/AppSetting.h"
#include "peers/HttpTestServer.h"
#include "peers/TestCertificateAuthority.h"
#include "platform/Bundle.h"
#include "platform/BundleLanguage.h"
#include "platform/Environment.h"
#include "platform/Log.h"
#include "platform/StandardPaths.h"
#include "support/TestSupport.h"
#include "ui/QtTranslations.h"
#include "ui/WebPage.h"
#include "ui/controls/MainNewsViewController.h"
#include "ui/controls/XQPromptView.h"
#include "ui/web/EngineWebPage.h"
#include "ui/web/WebEngine.h"
#include "ui/web/WebProfile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QThread>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWidget>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kq::test {
namespace {

using peers::HttpTestServer;

constexpr const char* kLoginMessage = "CallBack_OnLoginNow";

HttpTestServer::Reply html(std::string body) {
    return htmlPage(std::move(body));
}

// Records what the page asks of its screen and answers its confirmations from a list.
class RecordingClient : public WebPageClient {
public:
    struct Message {
        std::string name;
        std::string origin;
        nlohmann::json body;
        bool onMainThread = false;
    };
    void runAlert(const std::string& message, std::function<void()> completion) override {
        alerts.push_back(message);
        completion();
    }
    void runConfirm(const std::string& message, std::function<void(bool)> completion) override {
        confirms.push_back(message);
        const bool answer = confirmAnswers.empty() ? false : confirmAnswers.front();
        if (!confirmAnswers.empty()) confirmAnswers.erase(confirmAnswers.begin());
        completion(answer);
    }
    void runPrompt(const std::string& message, const std::string&,
                   std::function<void(std::optional<std::string>)> completion) override {
        prompts.push_back(message);
        completion(promptAnswer);
    }
    void didReceiveScriptMessage(const std::string& name, const std::string& origin,
                                 const nlohmann::json& body) override {
        messages.push_back({name, origin, body, QThread::currentThread() == qApp->thread()});
    }
    bool decidePolicyForNavigation(const std::string& url) override {
        navigations.push_back(url);
        return true;
    }
    void estimatedProgressChanged(double progress) override { progress_.push_back(progress); }
    void didFinishNavigation() override { ++finished; }

    std::vector<std::string> alerts, confirms, prompts, navigations;
    std::vector<bool> confirmAnswers;
    std::optional<std::string> promptAnswer;
    std::vector<Message> messages;
    std::vector<double> progress_;
    int finished = 0;
};

// Catches what would open in the desktop's browser.
class DesktopBrowser : public QObject {
    Q_OBJECT
public:
    DesktopBrowser() {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
    }
    ~DesktopBrowser() override {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }
    std::vector<std::string> opened;

public slots:
    void open(const QUrl& url) { opened.push_back(url.toString().toStdString()); }
};

// A file of an earlier terminal's web storage that the engine itself never reads or writes.
constexpr const char* kEarlierMarker = "kept-by-an-earlier-run";

// The profile lives for the whole binary, in a folder of its own.
TempDir& profileFolder() {
    static TempDir folder;
    return folder;
}

class WebEngineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // For the whole binary: the profile is made with the first page that needs it.
        Environment::setOverride("XDG_DATA_HOME", (profileFolder().path() / "data").string());
        Environment::setOverride("XDG_CACHE_HOME", (profileFolder().path() / "cache").string());
        // Qt names the application's folders as the terminal's program is named.
        QCoreApplication::setApplicationName(QString::fromStdString(StandardPaths::applicationId()));
        // What an earlier terminal kept in the data folder itself, which the profile takes over.
        const auto earlier = profileFolder().path() / "data" / StandardPaths::applicationId() / "WebData";
        std::filesystem::create_directories(earlier);
        writeFile(earlier / kEarlierMarker, "signed in");
        // The engine's switches are set by the installation, before the profile starts the engine.
        if (WebEngine::install({})) WebProfile::shared();
        // Into a file of its own, read back by the tests of what is logged.
        Log::start("kq_ui_web_tests", (profileFolder().path() / "logs").string());
    }

    void SetUp() override {
        m_site.route("GET", "/blank", html("<p>blank</p>"));
        ASSERT_TRUE(m_site.start());
        ASSERT_TRUE(m_other.start());
        m_installed = WebEngine::install({[this] { return m_operatorOrigins; }, m_authorityFile});
        m_operatorOrigins = {m_site.baseUrl()};
    }
    void TearDown() override { WebEngine::uninstall(); }

    // Whether the engine shows pages here at all: a headless machine without what it needs shows none, and
    // the tests then check that pages go to the desktop's browser instead of waiting for what cannot come.
    bool engineRuns() {
        static const bool runs = [this] {
            if (!m_installed) return false;
            auto page = WebPage::make();
            RecordingClient client;
            page->setClient(&client);
            page->loadUrl(m_site.url("/blank"));
            const bool loaded = waitUntil([&] { return client.finished > 0; }, 90000) &&
                                page->currentUrl() == m_site.url("/blank");
            page->setClient(nullptr);
            if (!loaded) std::fprintf(stderr, "the web engine does not load pages here\n");
            return loaded;
        }();
        return runs;
    }

    struct Shown {
        std::unique_ptr<WebPage> page;
        std::unique_ptr<RecordingClient> client;
    };
    Shown show(const std::string& url, const std::vector<std::string>& handlers = {kLoginMessage}) {
        Shown shown{WebPage::make(), std::make_unique<RecordingClient>()};
        shown.page->setClient(shown.client.get());
        for (const std::string& name : handlers)
            shown.page->addScriptMessageHandler(name);
        if (QWidget* view = shown.page->view()) {
            view->resize(480, 320);
            view->show();
        }
        shown.page->loadUrl(url);
        return shown;
    }
    // The value of a script in the page.
    static nlohmann::json evaluate(WebPage& page, const std::string& script) {
        std::optional<nlohmann::json> value;
        page.runJavaScript(script, [&value](const nlohmann::json& result) { value = result; });
        EXPECT_TRUE(waitUntil([&] { return value.has_value(); }));
        return value.value_or(nlohmann::json());
    }

    HttpTestServer m_site;
    HttpTestServer m_other;
    std::vector<std::string> m_operatorOrigins;
    std::string m_authorityFile;
    bool m_installed = false;
};

TEST_F(WebEngineTest, PageDialogsMessagesAndWindowsReachTheScreen) {
    if (!engineRuns()) GTEST_SKIP() << "no engine here: the fallback test covers this machine";
    m_site.route("GET", "/page", html(R"(<script>
        window.addEventListener('load', function () {
            alert('hello');
            var yes = confirm('first?');
            var no = confirm('second?');
            var name = prompt('name?', 'x');
            window.webkit.messageHandlers.CallBack_OnLoginNow.postMessage(
                {userName: 'demo', pwd: 'secret', yes: yes, no: no, name: name});
            document.title = 'answered';
        });
    </script>)"));
    m_site.route("GET", "/second", html("<p>second</p>"));
    Shown shown = [&] {
        Shown made{WebPage::make(), std::make_unique<RecordingClient>()};
        made.client->confirmAnswers = {true, false};
        made.client->promptAnswer = "typed";
        made.page->setClient(made.client.get());
        made.page->addScriptMessageHandler(kLoginMessage);
        made.page->loadUrl(m_site.url("/page"));
        return made;
    }();

    ASSERT_TRUE(waitUntil([&] { return !shown.client->messages.empty(); }));
    // Counted once the page has loaded: the engine replaces a first render widget of its own meanwhile.
    const size_t windows = QApplication::topLevelWidgets().size();
    EXPECT_EQ(shown.client->alerts, std::vector<std::string>{"hello"});
    EXPECT_EQ(shown.client->confirms, (std::vector<std::string>{"first?", "second?"}));
    EXPECT_EQ(shown.client->prompts, std::vector<std::string>{"name?"});
    const RecordingClient::Message& message = shown.client->messages.front();
    EXPECT_EQ(message.name, kLoginMessage);
    EXPECT_EQ(message.origin, EngineWebPage::originOf(m_site.baseUrl()));
    EXPECT_TRUE(message.onMainThread);
    EXPECT_EQ(message.body,
              (nlohmann::json{
                  {"userName", "demo"}, {"pwd", "secret"}, {"yes", true}, {"no", false}, {"name", "typed"}}));
    EXPECT_EQ(evaluate(*shown.page, "document.title"), "answered");
    EXPECT_EQ(shown.client->progress_.back(), 1.0);

    // A window the page opens loads in the same page; no window is made.
    shown.page->runJavaScript("window.open('" + m_site.url("/second") + "', '_blank');");
    ASSERT_TRUE(waitUntil([&] { return shown.page->currentUrl() == m_site.url("/second"); }));
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
    EXPECT_EQ(shown.client->messages.size(), 1u);
}

TEST_F(WebEngineTest, MessagesOfOtherOriginsAndInnerFramesAreDropped) {
    if (!engineRuns()) GTEST_SKIP() << "no engine here: the fallback test covers this machine";
    // The other site's page posts at once: the message is dropped. Once the site is trusted too, its next
    // message arrives.
    m_other.route("GET", "/post", html(R"(<script>
        window.webkit.messageHandlers.CallBack_OnLoginNow.postMessage({pwd: 'first'});
        document.title = 'posted';
    </script>)"));
    Shown other = show(m_other.url("/post"));
    auto* engine = dynamic_cast<EngineWebPage*>(other.page.get());
    ASSERT_NE(engine, nullptr);
    ASSERT_TRUE(waitUntil([&] { return engine->droppedScriptMessages() == 1; }));
    EXPECT_TRUE(other.client->messages.empty());
    other.page->setTrustedOrigins({m_site.baseUrl(), m_other.baseUrl()});
    other.page->runJavaScript(
        "window.webkit.messageHandlers.CallBack_OnLoginNow.postMessage({pwd: 'second'});");
    ASSERT_TRUE(waitUntil([&] { return !other.client->messages.empty(); }));
    ASSERT_EQ(other.client->messages.size(), 1u);
    EXPECT_EQ(other.client->messages[0].body["pwd"], "second");

    // An inner frame of the other site gets no handlers, and a frame cannot pass for the operator's page.
    m_other.route("GET", "/frame", html(R"(<script>
        var reached = (typeof window.webkit !== 'undefined') || (typeof qt !== 'undefined');
        parent.postMessage(reached ? 'reached' : 'none', '*');
    </script>)"));
    m_site.route("GET", "/framed", html("<iframe src=\"" + m_other.url("/frame") + R"("></iframe><script>
        window.addEventListener('message', function (event) {
            window.webkit.messageHandlers.CallBack_OnLoginNow.postMessage({frame: event.data});
        });
    </script>)"));
    Shown framed = show(m_site.url("/framed"));
    ASSERT_TRUE(waitUntil([&] { return !framed.client->messages.empty(); }));
    EXPECT_EQ(framed.client->messages[0].body["frame"], "none");
}

TEST_F(WebEngineTest, OnlyWebPagesLoadAndThePolicyDecidesTheRest) {
    if (!engineRuns()) GTEST_SKIP() << "no engine here: the fallback test covers this machine";
    DesktopBrowser desktop;
    m_site.route("GET", "/links", html(R"(<a id="file" href="file:///etc/hostname">f</a>
        <a id="custom" href="kqcustom://open">c</a><a id="pdf" href="/doc/Prospectus.PDF">p</a>
        <a id="page" href="/ipo">i</a>)"));
    m_site.route("GET", "/ipo", html("<p>ipo</p>"));
    Shown shown = show(m_site.url("/links"));
    ASSERT_TRUE(waitUntil([&] { return shown.client->finished > 0; }));
    WebNavigationPolicy policy;
    policy.pdfToDesktopBrowser = true;
    policy.operatorQuery = "style=b&Lan=CN";
    shown.page->setNavigationPolicy(policy);

    EXPECT_FALSE(shown.page->loadUrl("file:///etc/hostname"));
    EXPECT_FALSE(shown.page->loadUrl("data:text/html,<p>x</p>"));
    for (const char* id : {"file", "custom"}) {
        shown.page->runJavaScript(std::string("document.getElementById('") + id + "').click();");
    }
    // The PDF goes to the desktop, whole; the page stays.
    shown.page->runJavaScript("document.getElementById('pdf').click();");
    ASSERT_TRUE(waitUntil([&] { return !desktop.opened.empty(); }));
    EXPECT_EQ(desktop.opened, std::vector<std::string>{m_site.url("/doc/Prospectus.PDF")});
    EXPECT_EQ(shown.page->currentUrl(), m_site.url("/links"));
    // The operator's page is loaded again with the skin and language.
    shown.page->runJavaScript("document.getElementById('page').click();");
    ASSERT_TRUE(waitUntil([&] { return shown.page->currentUrl() == m_site.url("/ipo?style=b&Lan=CN"); }));
    for (const std::string& url : shown.client->navigations) {
        EXPECT_TRUE(url.starts_with("http://")) << url;
    }
}

// Pages whose address names no language are written in the one the engine asks for: the interface's, whatever
// the system's locale.
TEST_F(WebEngineTest, PagesAskForTheInterfacesLanguage) {
    if (!engineRuns()) GTEST_SKIP() << "no engine here: the fallback test covers this machine";
    const auto language = AppSetting::defaultSetting().lanTable();
    ASSERT_TRUE(language);
    m_site.route("GET", "/language", html("<p>language</p>"));
    Shown shown = show(m_site.url("/language"));
    ASSERT_TRUE(waitUntil([&] { return shown.client->finished > 0; }));
    const auto requests = m_site.requests();
    const auto page =
        std::find_if(requests.begin(), requests.end(), [](const auto& r) { return r.path == "/language"; });
    ASSERT_NE(page, requests.end());
    EXPECT_TRUE(page->header("Accept-Language").starts_with(*language)) << page->header("Accept-Language");
}

TEST_F(WebEngineTest, TheRunsAuthorityIsTrustedAndNoOtherOne) {
    if (!engineRuns()) GTEST_SKIP() << "no engine here: the fallback test covers this machine";
    TempDir folder;
    const auto authority = peers::TestCertificateAuthority::generate(folder.path() / "ca");
    ASSERT_TRUE(authority);
    HttpTestServer secure(*authority);
    secure.route("GET", "/notice", html("<p>notice</p>"));
    ASSERT_TRUE(secure.start());

    Shown refused = show(secure.url("/notice"));
    ASSERT_TRUE(waitUntil([&] { return refused.client->finished > 0; }));
    EXPECT_TRUE(secure.requests().empty());

    WebEngine::install({[this] { return m_operatorOrigins; }, authority->caCertFile().string()});
    Shown trusted = show(secure.url("/notice"));
    ASSERT_TRUE(waitUntil([&] { return trusted.client->finished > 0; }));
    // The page once; the engine may also ask for the site's icon meanwhile.
    const auto requests = secure.requests();
    EXPECT_EQ(
        std::count_if(requests.begin(), requests.end(), [](const auto& r) { return r.path == "/notice"; }),
        1);
    EXPECT_EQ(evaluate(*trusted.page, "document.body.innerText"), "notice");
}

// The news pane's own page over the engine: the loopback page shows inside the pane, the progress line goes
// once it has loaded and the pane's completion follows.
TEST_F(WebEngineTest, NewsPaneShowsALoopbackPageInPlace) {
    if (!engineRuns()) GTEST_SKIP() << "no engine here: the fallback test covers this machine";
    m_site.route("GET", "/news", html("<p>news of the day</p>"));
    MainNewsViewController news;
    int completions = 0;
    news.setCompletion([&completions] { ++completions; });
    news.setRequestURL(m_site.url("/news"));
    QWidget* pane = news.view();
    pane->resize(400, 300);
    pane->show();
    ASSERT_TRUE(waitUntil([&] { return completions > 0; }));
    const auto requests = m_site.requests();
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const HttpTestServer::Request& request) { return request.path == "/news"; }),
              1);
    EXPECT_FALSE(news.progressView()->isVisibleTo(pane));
    // The engine's view fills the pane, under the progress line and the back button.
    const auto children = pane->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(children.isEmpty());
    EXPECT_EQ(children.front()->geometry(), QRect(0, 0, 400, 300));
}

// The screen's sheet colours a page where the page sets no colours, and gives way where it does.
TEST_F(WebEngineTest, TheUserStyleSheetHoldsWhereThePageSetsNoColours) {
    if (!engineRuns()) GTEST_SKIP() << "no engine here: the fallback test covers this machine";
    m_site.route("GET", "/plain", html("<h1>plain</h1><p>no colours</p>"));
    m_site.route("GET", "/coloured", html("<style>body{color:#102030}</style><p>its own colours</p>"));
    struct Case {
        const char* path;
        const char* color;
    };
    for (const Case& c : {Case{"/plain", "rgb(213, 217, 224)"}, Case{"/coloured", "rgb(16, 32, 48)"}}) {
        SCOPED_TRACE(c.path);
        Shown shown{WebPage::make(), std::make_unique<RecordingClient>()};
        shown.page->setClient(shown.client.get());
        shown.page->setUserStyleSheet("html{color:#d5d9e0;background-color:#2e3239}");
        shown.page->loadUrl(m_site.url(c.path));
        ASSERT_TRUE(waitUntil([&] { return shown.client->finished > 0; }));
        EXPECT_EQ(evaluate(*shown.page, "getComputedStyle(document.querySelector('p')).color"), c.color);
        EXPECT_EQ(evaluate(*shown.page, "getComputedStyle(document.documentElement).backgroundColor"),
                  "rgb(46, 50, 57)");
        shown.page->setClient(nullptr);
    }
}

// A page's menu (the engine's own actions) speaks the interface language: the engine's catalogue is loaded
// beside Qt's. Qt ships none in traditional Chinese, where the menu stays English.
TEST_F(WebEngineTest, ThePageMenuSpeaksTheInterfaceLanguage) {
    if (!m_installed) GTEST_SKIP() << "no engine here: the fallback test covers this machine";
    struct Case {
        std::string language;
        QString back, source;
    };
    const std::vector<Case> cases = {
        {"zh-Hans", QStringLiteral("后退"), QStringLiteral("查看页面源代码")},
        {"en", QStringLiteral("Back"), QStringLiteral("View page source")},
        {"zh-Hant", QStringLiteral("Back"), QStringLiteral("View page source")},
    };
    QtTranslations::install();
    for (const Case& c : cases) {
        Bundle::setPreferredLanguage(c.language);
        QWebEnginePage page(WebProfile::shared());
        EXPECT_EQ(page.action(QWebEnginePage::Back)->text(), c.back) << c.language;
        EXPECT_EQ(page.action(QWebEnginePage::ViewSource)->text(), c.source) << c.language;
    }
    Bundle::setPreferredLanguage("");
    setBundleLanguageObserver({});
}

// Answers the file dialogs of "Save page" as a user does, from inside their own loops: each in turn with the
// next of `answers`, a path typed into its name field or, for none, its Cancel.
class SaveDialogUser {
public:
    explicit SaveDialogUser(std::vector<std::optional<std::filesystem::path>> answers)
        : m_answers(std::move(answers)) {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answerShownDialog(); });
        m_timer.start();
    }
    bool answeredAll() const { return m_answered == m_answers.size(); }
    // The last dialog's: its title, its Save button's text, the folder it opened in and the name it offered.
    QString title, acceptLabel, offeredFolder, offeredName;

private:
    void answerShownDialog() {
        // A file that exists is replaced, as the user confirms.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            if (QAbstractButton* yes = box->button(QMessageBox::Yes)) yes->click();
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog == m_lastDialog || answeredAll()) return;
        m_lastDialog = dialog;
        const auto& answer = m_answers[m_answered++];
        title = dialog->windowTitle();
        acceptLabel = dialog->labelText(QFileDialog::Accept);
        offeredFolder = dialog->directory().absolutePath();
        if (auto* offered = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            offeredName = offered->text();
        if (!answer) {
            dialog->reject();  // as its Cancel button does
            return;
        }
        dialog->setDirectory(QString::fromStdString(answer->parent_path().string()));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(answer->string()));
        // As its Save button does, once this timer's turn is over: a question the dialog asks on the way (a
        // file that exists) runs a loop of its own, in which this timer answers it.
        QMetaObject::invokeMethod(
            dialog, [dialog] { static_cast<QDialog*>(dialog)->accept(); }, Qt::QueuedConnection);
    }

    std::vector<std::optional<std::filesystem::path>> m_answers;
    size_t m_answered = 0;
    QPointer<QFileDialog> m_lastDialog;
    QTimer m_timer;
};

// The prompts shown now; each text must fit its place.
std::vector<QString> promptsShown() {
    std::vector<QString> texts;
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* prompt = dynamic_cast<XQPromptView*>(widget);
        if (!prompt) continue;
        const QLabel* label = prompt->contentTextField();
        const QRect room = label->contentsRect();
        const QRect needed =
            label->fontMetrics().boundingRect(room, Qt::TextWordWrap | label->alignment(), label->text());
        EXPECT_LE(needed.width(), room.width()) << label->text().toStdString();
        EXPECT_LE(needed.height(), room.height()) << label->text().toStdString();
        texts.push_back(label->text());
    }
    return texts;
}

bool promptShown(const QString& text) {
    const auto shown = promptsShown();
    return std::find(shown.begin(), shown.end(), text) != shown.end();
}

// What the terminal has logged so far.
std::string loggedText() {
    Log::flush();
    return readFile(Log::currentFile());
}

size_t countOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// A page's "Save page" saves it where the user chooses, in a dialog of the interface language, and the result
// is shown over the page and logged with its path.
TEST_F(WebEngineTest, SavePageSavesThePageWhereTheUserChooses) {
    if (!engineRuns()) GTEST_SKIP() << "no engine here: the fallback test covers this machine";
    m_site.route("GET", "/kept", html("<p>a page worth keeping</p>"));
    struct Case {
        std::string language;
        QString menu, title, accept, saved;
    };
    const std::vector<Case> cases = {
        {"zh-Hans", QStringLiteral("保存页面"), QStringLiteral("保存页面"), QStringLiteral("保存"),
         QStringLiteral("页面已保存")},
        {"en", QStringLiteral("Save page"), QStringLiteral("Save page"), QStringLiteral("Save"),
         QStringLiteral("Page saved")},
    };
    const TempDir chosenFolder;
    QtTranslations::install();
    for (const Case& c : cases) {
        Bundle::setPreferredLanguage(c.language);
        Shown shown = show(m_site.url("/kept"));
        ASSERT_TRUE(waitUntil([&] { return shown.client->finished > 0; }));
        auto* page = shown.page->view()->findChild<QWebEnginePage*>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->action(QWebEnginePage::SavePage)->text(), c.menu) << c.language;
        const std::filesystem::path chosen = chosenFolder.path() / (c.language + "-page.mhtml");
        SaveDialogUser user({chosen});
        page->triggerAction(QWebEnginePage::SavePage);
        ASSERT_TRUE(waitUntil([&] { return promptShown(c.saved); })) << c.language;
        EXPECT_EQ(user.title, c.title) << c.language;
        EXPECT_TRUE(user.acceptLabel.contains(c.accept))
            << c.language << ": " << user.acceptLabel.toStdString();
        EXPECT_NE(readFile(chosen).find("a page worth keeping"), std::string::npos) << c.language;
        EXPECT_EQ(countOf(loggedText(), "a page was saved to " + chosen.string() + "\n"), 1u) << c.language;
        XQPromptView::dismissAll();
    }
    Bundle::setPreferredLanguage("");
    setBundleLanguageObserver({});
}

// A save the folder cannot take (for the superuser too: a "folder" that is a file) is told with its reason
// and logged as failed, and the page saves where it can right after, logged with that save's own path; a
// cancelled dialog saves nothing and leaves the next save whole.
TEST_F(WebEngineTest, SavePageThatFailsOrIsCancelledSaysSoAndTheNextSaveIsWhole) {
    if (!engineRuns()) GTEST_SKIP() << "no engine here: the fallback test covers this machine";
    m_site.route("GET", "/kept", html("<p>a page worth keeping</p>"));
    struct Case {
        std::string language;
        QString failed, saved;
    };
    const std::vector<Case> cases = {
        {"zh-Hans", QStringLiteral("页面未能保存：所选文件夹无法写入"), QStringLiteral("页面已保存")},
        {"en", QStringLiteral("The page was not saved: the chosen folder cannot be written"),
         QStringLiteral("Page saved")},
    };
    const TempDir chosenFolder;
    writeFile(chosenFolder.path() / "a-file", "not a folder");
    QtTranslations::install();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Bundle::setPreferredLanguage(c.language);
        Shown shown = show(m_site.url("/kept"));
        ASSERT_TRUE(waitUntil([&] { return shown.client->finished > 0; }));
        auto* page = shown.page->view()->findChild<QWebEnginePage*>();
        ASSERT_NE(page, nullptr);
        const std::filesystem::path unwritable =
            chosenFolder.path() / "a-file" / (c.language + "-page.mhtml");
        const std::filesystem::path cancelled = chosenFolder.path() / (c.language + "-cancelled.mhtml");
        const std::filesystem::path writable = chosenFolder.path() / (c.language + "-page.mhtml");
        SaveDialogUser user({unwritable, std::nullopt, writable});

        page->triggerAction(QWebEnginePage::SavePage);
        ASSERT_TRUE(waitUntil([&] { return promptShown(c.failed); }));
        EXPECT_EQ(countOf(loggedText(), "a page was not saved to " + unwritable.string() + ": "), 1u);
        XQPromptView::dismissAll();

        const size_t cancelsBefore = countOf(loggedText(), "a page's save was cancelled");
        page->triggerAction(QWebEnginePage::SavePage);
        ASSERT_TRUE(
            waitUntil([&] { return countOf(loggedText(), "a page's save was cancelled") > cancelsBefore; }));
        EXPECT_TRUE(promptsShown().empty());
        EXPECT_FALSE(std::filesystem::exists(cancelled));

        page->triggerAction(QWebEnginePage::SavePage);
        ASSERT_TRUE(waitUntil([&] { return promptShown(c.saved); }));
        EXPECT_TRUE(user.answeredAll());
        EXPECT_NE(readFile(writable).find("a page worth keeping"), std::string::npos);
        const std::string logged = loggedText();
        EXPECT_EQ(countOf(logged, "a page was saved to " + writable.string() + "\n"), 1u) << logged;
        EXPECT_EQ(countOf(logged, "saved to " + unwritable.string()), 1u) << logged;
        EXPECT_EQ(countOf(logged, cancelled.string()), 0u) << logged;
        XQPromptView::dismissAll();
    }
    Bundle::setPreferredLanguage("");
    setBundleLanguageObserver({});
}

// Two pages saved at once are each saved where its user chose, each told and logged with its own path.
TEST_F(WebEngineTest, TwoPagesSavedAtOnceAreEachLoggedWithTheirOwnPath) {
    if (!engineRuns()) GTEST_SKIP() << "no engine here: the fallback test covers this machine";
    m_site.route("GET", "/first", html("<p>the first page</p>"));
    m_site.route("GET", "/second", html("<p>the second page</p>"));
    Shown first = show(m_site.url("/first"));
    Shown second = show(m_site.url("/second"));
    ASSERT_TRUE(waitUntil([&] { return first.client->finished > 0 && second.client->finished > 0; }));
    const TempDir chosenFolder;
    const std::filesystem::path firstPath = chosenFolder.path() / "first.mhtml";
    const std::filesystem::path secondPath = chosenFolder.path() / "second.mhtml";
    // The second page asks while the first one's dialog is still open: whichever asks first gets the first
    // answer, so each page's file is found by its text.
    const size_t loggedBefore = loggedText().size();
    SaveDialogUser user({firstPath, secondPath});
    first.page->view()->findChild<QWebEnginePage*>()->triggerAction(QWebEnginePage::SavePage);
    second.page->view()->findChild<QWebEnginePage*>()->triggerAction(QWebEnginePage::SavePage);
    ASSERT_TRUE(waitUntil([&] {
        const std::string logged = loggedText();
        return countOf(logged, "a page was saved to " + firstPath.string() + "\n") == 1 &&
               countOf(logged, "a page was saved to " + secondPath.string() + "\n") == 1;
    })) << loggedText();
    const std::string texts = readFile(firstPath) + readFile(secondPath);
    EXPECT_NE(texts.find("the first page"), std::string::npos);
    EXPECT_NE(texts.find("the second page"), std::string::npos);
    EXPECT_EQ(readFile(firstPath).find("the second page") == std::string::npos,
              readFile(secondPath).find("the first page") == std::string::npos);
    EXPECT_TRUE(user.answeredAll());
    EXPECT_EQ(countOf(loggedText().substr(loggedBefore), "not saved"), 0u);
    XQPromptView::dismissAll();
}

// A fresh profile's first "Save page" is offered in the profile's downloads folder, made for it, with the
// page's title as the name: never in the process's working folder, where a folder that does not exist yet
// would have the dialog open.
TEST_F(WebEngineTest, SavePageIsOfferedInTheProfilesDownloadsFolder) {
    if (!engineRuns()) GTEST_SKIP() << "no engine here: the fallback test covers this machine";
    m_site.route("GET", "/titled", html("<title>F10</title><p>company</p>"));
    const TempDir home;
    const std::filesystem::path downloads = home.path() / "Downloads";
    QWebEngineProfile* profile = WebProfile::shared();
    const QString before = profile->downloadPath();
    profile->setDownloadPath(QString::fromStdString(downloads.string()));
    ASSERT_FALSE(std::filesystem::exists(downloads));
    Shown shown = show(m_site.url("/titled"));
    ASSERT_TRUE(waitUntil([&] { return shown.client->finished > 0; }));
    SaveDialogUser user({std::nullopt});
    shown.page->view()->findChild<QWebEnginePage*>()->triggerAction(QWebEnginePage::SavePage);
    ASSERT_TRUE(waitUntil([&] { return user.answeredAll(); }));
    profile->setDownloadPath(before);
    EXPECT_EQ(user.offeredFolder.toStdString(), downloads.string());
    EXPECT_TRUE(std::filesystem::is_directory(downloads));
    EXPECT_EQ(user.offeredName, QStringLiteral("F10.mhtml"));
    EXPECT_NE(user.offeredFolder, QDir::currentPath());
}

// Opens `fifo` for reading should the main thread still wait on it at the deadline, so that a terminal that
// opened it for writing goes on and the test can tell; told the save is over, it leaves the FIFO alone.
class FifoRescue {
public:
    explicit FifoRescue(std::filesystem::path fifo)
        : m_thread([this, fifo = std::move(fifo)] {
              std::unique_lock lock(m_mutex);
              if (m_done.wait_for(lock, std::chrono::seconds(5), [this] { return m_over; })) return;
              lock.unlock();
              const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
              if (fd >= 0) ::close(fd);
          }) {}
    ~FifoRescue() {
        {
            std::lock_guard lock(m_mutex);
            m_over = true;
        }
        m_done.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_over = false;
    std::thread m_thread;
};

// "Save page" onto a FIFO (or a device) says that the chosen place is no file that can be written, in the
// interface language, and the terminal goes on meanwhile: a timer of the main thread keeps its beat.
TEST_F(WebEngineTest, SavePageOntoAFifoOrADeviceSaysSoAndTheTerminalGoesOn) {
    if (!engineRuns()) GTEST_SKIP() << "no engine here: the fallback test covers this machine";
    m_site.route("GET", "/kept", html("<p>a page worth keeping</p>"));
    struct Case {
        std::string language;
        QString refused;
    };
    const std::vector<Case> cases = {
        {"zh-Hans", QStringLiteral("页面未能保存：所选位置不是可写入的文件")},
        {"en", QStringLiteral("The page was not saved: the chosen place is not a file that can be written")},
    };
    const TempDir chosenFolder;
    const std::filesystem::path fifo = chosenFolder.path() / "page.mhtml";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    QtTranslations::install();
    for (const Case& c : cases) {
        for (const std::filesystem::path& chosen : {fifo, std::filesystem::path("/dev/null")}) {
            SCOPED_TRACE(c.language + " " + chosen.string());
            Bundle::setPreferredLanguage(c.language);
            Shown shown = show(m_site.url("/kept"));
            ASSERT_TRUE(waitUntil([&] { return shown.client->finished > 0; }));
            auto* page = shown.page->view()->findChild<QWebEnginePage*>();
            ASSERT_NE(page, nullptr);
            // The longest the main thread went without a beat while the save was asked.
            auto last = std::chrono::steady_clock::now();
            std::chrono::steady_clock::duration longest{};
            QTimer beat;
            QObject::connect(&beat, &QTimer::timeout, [&] {
                const auto now = std::chrono::steady_clock::now();
                longest = std::max(longest, now - last);
                last = now;
            });
            beat.start(10);
            const std::string told =
                "a page was not saved to " + chosen.string() + ": it is not a regular file";
            const size_t toldBefore = countOf(loggedText(), told);
            SaveDialogUser user({chosen});
            {
                FifoRescue rescue(fifo);
                page->triggerAction(QWebEnginePage::SavePage);
                ASSERT_TRUE(waitUntil([&] { return promptShown(c.refused); }));
            }
            beat.stop();
            EXPECT_LT(longest, std::chrono::milliseconds(500));
            EXPECT_TRUE(std::filesystem::is_fifo(fifo));
            EXPECT_EQ(countOf(loggedText(), told), toldBefore + 1);
            XQPromptView::dismissAll();
        }
    }
    Bundle::setPreferredLanguage("");
    setBundleLanguageObserver({});
}

// An F10 page's prospectus, a PDF, is handed to the user's browser as the IPO pages' links are, and the
// hand-off is logged: the page stays, and the terminal neither fetches nor refuses a download of it.
TEST_F(WebEngineTest, AnF10PagesProspectusOpensInTheDesktopBrowser) {
    if (!engineRuns()) GTEST_SKIP() << "no engine here: the fallback test covers this machine";
    DesktopBrowser desktop;
    m_site.route(
        "GET", "/web/f10.html",
        html(R"(<p>company</p><p><a id="pdf" href="/web/doc/prospectus.pdf">招股书（PDF）</a></p>)"));
    HttpTestServer::Reply prospectus;
    prospectus.contentType = "application/pdf";
    prospectus.body = "%PDF-1.4\n%%EOF\n";
    m_site.route("GET", "/web/doc/prospectus.pdf", prospectus);
    MainNewsViewController f10;
    int completions = 0;
    f10.setCompletion([&completions] { ++completions; });
    f10.setShowType(1);
    f10.setRequestURL(m_site.url("/web/f10.html"));
    QWidget* pane = f10.view();
    pane->resize(400, 300);
    pane->show();
    ASSERT_TRUE(waitUntil([&] { return completions > 0; }));
    auto* page = pane->findChild<QWebEnginePage*>();
    ASSERT_NE(page, nullptr);
    const size_t loggedBefore = loggedText().size();
    page->runJavaScript(QStringLiteral("document.getElementById('pdf').click();"));
    ASSERT_TRUE(waitUntil([&] { return !desktop.opened.empty(); }));
    EXPECT_EQ(desktop.opened, std::vector<std::string>{m_site.url("/web/doc/prospectus.pdf")});
    EXPECT_EQ(page->url().toString().toStdString(), m_site.url("/web/f10.html"));
    const auto requests = m_site.requests();
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const HttpTestServer::Request& request) {
                                return request.path == "/web/doc/prospectus.pdf";
                            }),
              0);
    const std::string logged = loggedText().substr(loggedBefore);
    // Its scheme and host alone: a path or query may carry a session.
    EXPECT_EQ(countOf(logged,
                      "a page's link to a document at http://127.0.0.1 was handed to the desktop's browser"),
              1u)
        << logged;
    EXPECT_EQ(countOf(logged, "was refused"), 0u) << logged;
}

// The pages' storage lies where the engine began it, in the terminal's data folder, and nothing of the
// engine's lies anywhere else there.
TEST_F(WebEngineTest, ThePagesStorageIsOneFolderOfTheDataFolder) {
    if (!engineRuns()) GTEST_SKIP() << "no engine here: the fallback test covers this machine";
    namespace fs = std::filesystem;
    const fs::path data = profileFolder().path() / "data";
    const fs::path storage = data / StandardPaths::applicationId() / "QtWebEngine" / "WebData";
    EXPECT_EQ(WebProfile::shared()->persistentStoragePath().toStdString(), storage.string());
    // An earlier terminal's storage was moved in whole, and none is left where it was.
    EXPECT_TRUE(fs::exists(storage / kEarlierMarker));
    EXPECT_FALSE(fs::exists(data / StandardPaths::applicationId() / "WebData"));
    Shown shown = show(m_site.url("/blank"));
    ASSERT_TRUE(waitUntil([&] { return shown.client->finished > 0; }));
    evaluate(*shown.page, "localStorage.setItem('kept', 'yes'); 1");
    ASSERT_TRUE(fs::is_directory(storage));
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (!entry.is_directory()) {
            EXPECT_TRUE(entry.path().string().starts_with(storage.string() + "/")) << entry.path();
        }
    }
}

TEST_F(WebEngineTest, SwitchedOffPagesOpenInTheDesktopBrowser) {
    DesktopBrowser desktop;
    {
        ScopedVariable off(WebEngine::kSwitchVariable, "off");
        EXPECT_FALSE(WebEngine::install({}));
    }
    EXPECT_FALSE(WebPage::showsPagesInPlace());
    Shown shown = show(m_site.url("/blank"));
    EXPECT_EQ(shown.page->view(), nullptr);
    EXPECT_EQ(desktop.opened, std::vector<std::string>{m_site.url("/blank")});
    // Nothing but a web page is handed to the desktop.
    EXPECT_FALSE(shown.page->loadUrl("file:///etc/hostname"));
    EXPECT_EQ(desktop.opened.size(), 1u);
}

// A virtual display's graphics device is a software rasteriser: pages composed through it gave the reader's
// window a first present half a second late, a copy of the screen's old content. Such a device, none at all,
// or no screen draws pages by the processor; a real device composes them.
TEST(WebEngineDevice, PagesAreDrawnByTheProcessorWhereTheDeviceIsSoftware) {
    struct Case {
        const char* platform;
        const char* renderer;
        bool byProcessor;
    };
    const Case cases[] = {
        {"offscreen", "", true},
        {"minimal", "", true},
        {"xcb", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"xcb", "Gallium 0.4 on softpipe", true},
        {"xcb", "Mesa DRI swrast", true},
        {"xcb", "Software Rasterizer", true},
        {"xcb", "", true},
        {"wayland", "LLVMPIPE (LLVM 17.0.6, 256 bits)", true},
        {"xcb", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"xcb", "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"wayland", "NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WebEngine::drawsPagesByProcessor(c.platform, c.renderer), c.byProcessor)
            << c.platform << " / " << c.renderer;
    }
}

}  // namespace
}  // namespace kq::test

#include "WebEngineTest.moc"
