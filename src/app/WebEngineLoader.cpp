#include "app/WebEngineLoader.h"

#include "platform/Bundle.h"
#include "platform/Log.h"
#include "ui/WebPage.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QOpenGLContext>
#include <QSettings>
#include <QSurfaceFormat>

#include <memory>
#include <optional>
#include <utility>

// Qt's own slot for the context every other one shares with. The application object makes it at its start
// when told to share contexts (what linking the engine tells it); made here instead, just before the engine
// is loaded, it is the same context, made late. Exported by Qt's GUI library.
void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace kq {

namespace {

struct Loader {
    WebEngineLoader::OriginsProvider operatorOrigins;
    std::string trustedAuthorityFile;
    bool deleteCookiesAtStart = false;
    int startsTried = 0;
    bool started = false;
};

Loader& loader() {
    static Loader state;
    return state;
}

void shareGraphicsContexts() {
    if (QOpenGLContext::globalShareContext()) {
        return;
    }
    // The application owns it from here and ends it with itself. Set even where it cannot be created (no
    // graphics on the platform): the engine then draws its pages by the processor, as at a start without it.
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    if (!context->create()) {
        KQ_LOG_INFO(
            "web pages: no shared graphics context on this display; pages are drawn by the processor");
    }
    qt_gl_set_global_share_context(context);
}

// Loads the module and starts the engine, which installs its own page factory; false when pages must open in
// the desktop's browser.
bool loadEngine(const Loader& state) {
    QLibrary module(QString::fromStdString(WebEngineLoader::modulePath(
        QCoreApplication::applicationDirPath().toStdString(), Bundle::resourcesPath().string())));
    shareGraphicsContexts();
    if (!module.load()) {
        KQ_LOG_WARN("web pages open in the desktop browser: the web engine's module did not load ({})",
                    module.errorString().toStdString());
        return false;
    }
    KQ_LOG_INFO("web pages: the web engine's module loaded from {}", module.fileName().toStdString());
    using Install = bool (*)(const WebEngineLoader::OriginsProvider*, const std::string*);
    const auto install = reinterpret_cast<Install>(module.resolve("kqInstallWebEngine"));
    if (!install) {
        KQ_LOG_WARN("web pages open in the desktop browser: the web engine's module has no entry");
        return false;
    }
    return install(&state.operatorOrigins, &state.trustedAuthorityFile);
}

}  // namespace

std::string WebEngineLoader::modulePath(const std::string& programFolder, const std::string& resources) {
    const QDir program(QString::fromStdString(programFolder));
    const QString layout = QDir(QString::fromStdString(resources)).filePath(QString::fromLatin1(kLayoutFile));
    if (QFileInfo::exists(layout)) {
        const QString folder =
            QSettings(layout, QSettings::IniFormat).value(QString::fromLatin1(kModuleFolderKey)).toString();
        if (!folder.isEmpty()) {
            return QDir::cleanPath(program.filePath(folder) + QStringLiteral("/") +
                                   QString::fromLatin1(kModuleFile))
                .toStdString();
        }
    }
    return program.filePath(QString::fromLatin1(kModuleFile)).toStdString();
}

namespace {

// The page of the engine, started now if it was not, or the desktop browser's.
std::unique_ptr<WebPage> startedPage() {
    Loader& state = loader();
    if (state.startsTried == 0) {
        ++state.startsTried;
        state.started = loadEngine(state);
        if (!state.started) {
            WebPage::setFactory(nullptr);
        } else if (state.deleteCookiesAtStart) {
            state.deleteCookiesAtStart = false;
            if (auto page = WebPage::make()) {
                page->deleteCookies();
            }
        }
    }
    return WebPage::make();
}

// A page made before the engine has started: it becomes the engine's page when it must show or load
// something, and keeps until then what it is told.
class PendingPage : public WebPage {
public:
    void setClient(WebPageClient* client) override {
        m_client = client;
        if (m_page) m_page->setClient(client);
    }
    QWidget* view() override { return page().view(); }
    void addScriptMessageHandler(const std::string& name) override {
        if (m_page) {
            m_page->addScriptMessageHandler(name);
        } else {
            m_handlers.push_back(name);
        }
    }
    bool loadUrl(const std::string& url) override { return page().loadUrl(url); }
    void setTrustedOrigins(std::vector<std::string> origins) override {
        if (m_page) {
            m_page->setTrustedOrigins(std::move(origins));
        } else {
            m_origins = std::move(origins);
        }
    }
    void setNavigationPolicy(WebNavigationPolicy policy) override {
        if (m_page) {
            m_page->setNavigationPolicy(std::move(policy));
        } else {
            m_policy = std::move(policy);
        }
    }
    void setBackgroundColor(const QColor& color) override {
        if (m_page) {
            m_page->setBackgroundColor(color);
        } else {
            m_background = color;
        }
    }
    void setUserStyleSheet(const std::string& css) override {
        if (m_page) {
            m_page->setUserStyleSheet(css);
        } else {
            m_styleSheet = css;
        }
    }
    void stopLoading() override {
        if (m_page) m_page->stopLoading();
    }
    bool canGoBack() const override { return m_page && m_page->canGoBack(); }
    void goBack() override {
        if (m_page) m_page->goBack();
    }
    std::string currentUrl() const override { return m_page ? m_page->currentUrl() : std::string(); }
    void runJavaScript(const std::string& script, ScriptResult result) override {
        page().runJavaScript(script, std::move(result));
    }
    void deleteCookies() override {
        if (m_page) {
            m_page->deleteCookies();
        } else {
            // Nothing has loaded with them yet: the engine removes them first thing when it starts.
            loader().deleteCookiesAtStart = true;
        }
    }
    void clearWebsiteData() override { page().clearWebsiteData(); }

private:
    WebPage& page() {
        if (!m_page) {
            m_page = startedPage();
            if (m_client) m_page->setClient(m_client);
            for (const std::string& name : m_handlers)
                m_page->addScriptMessageHandler(name);
            if (m_origins) m_page->setTrustedOrigins(std::move(*m_origins));
            if (m_policy) m_page->setNavigationPolicy(std::move(*m_policy));
            if (m_background) m_page->setBackgroundColor(*m_background);
            if (m_styleSheet) m_page->setUserStyleSheet(*m_styleSheet);
        }
        return *m_page;
    }

    std::unique_ptr<WebPage> m_page;
    WebPageClient* m_client = nullptr;
    std::vector<std::string> m_handlers;
    std::optional<std::vector<std::string>> m_origins;
    std::optional<WebNavigationPolicy> m_policy;
    std::optional<QColor> m_background;
    std::optional<std::string> m_styleSheet;
};

}  // namespace

void WebEngineLoader::install(OriginsProvider operatorOrigins, std::string trustedAuthorityFile) {
    loader() = Loader{std::move(operatorOrigins), std::move(trustedAuthorityFile)};
    WebPage::setFactory([] { return std::make_unique<PendingPage>(); });
}

int WebEngineLoader::startsTried() {
    return loader().startsTried;
}

bool WebEngineLoader::isStarted() {
    return loader().started;
}

}  // namespace kq
