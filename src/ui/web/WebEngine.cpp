/*
 * Decides whether web pages can show in place and switches the page factory to match. install asks
 * canStart first, and a refusal clears the factory and logs the reason. Otherwise it picks the
 * drawing method from the platform and the graphics device's renderer, stores the settings and
 * sets the factory. The settings live in one static object, which operatorOrigins and
 * trustedAuthorityFile read later.
 */
#include "ui/web/WebEngine.h"

#include "platform/Environment.h"
#include "platform/Log.h"
#include "ui/WebPage.h"
#include "ui/web/EngineWebPage.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace kq {

namespace {

// Made on first use and empty until install succeeds, so earlier readers get no origins and an
// empty file name.
WebEngine::Settings& installed() {
    static WebEngine::Settings settings;
    return settings;
}

bool variableIs(const char* name, std::string_view value) {
    return Environment::value(name) == value;
}

// A path given in the environment wins over the toolkit's own folder, and canStart tests whichever
// one results.
QString helperProcess() {
    if (const std::string given = Environment::value("QTWEBENGINEPROCESS_PATH"); !given.empty()) {
        return QString::fromLocal8Bit(given.c_str());
    }
    return QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/QtWebEngineProcess");
}

// The renderer of the platform's graphics device, empty when no context can be made current on it.
std::string deviceRenderer() {
    QOpenGLContext context;
    if (!context.create()) return {};
    QOffscreenSurface surface;
    // The surface takes the format the context really got, as makeCurrent needs the two to be
    // compatible.
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface)) return {};
    const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    // The text belongs to the context, so it is copied before the context is released.
    std::string renderer = name ? name : "";
    context.doneCurrent();
    return renderer;
}

bool containsWithoutCase(std::string_view text, std::string_view part) {
    return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
               // tolower is undefined for negative values, which a plain char may hold, hence the
               // casts.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           }) != text.end();
}

}  // namespace

// On "xcb", a renderer of "Mesa LLVMpipe" gives true by the case-blind search, and so does an
// empty one; a name holding none of the listed parts gives false.
bool WebEngine::drawsPagesByProcessor(std::string_view platform, std::string_view renderer) {
    if (platform == "offscreen" || platform == "minimal" || renderer.empty()) return true;
    // Mesa's software rasterisers, by the names their renderer strings carry.
    constexpr std::string_view kSoftware[] = {"llvmpipe", "softpipe", "swrast", "software rasterizer"};
    return std::any_of(std::begin(kSoftware), std::end(kSoftware),
                       [renderer](std::string_view name) { return containsWithoutCase(renderer, name); });
}

bool WebEngine::canStart(std::string* reason) {
    // Always returns false, so each check below can record its reason and refuse in one statement.
    // On success the caller's string is left untouched.
    const auto why = [reason](std::string text) {
        if (reason) *reason = std::move(text);
        return false;
    };
    if (variableIs(kSwitchVariable, "off")) {
        return why(std::string("the web engine is switched off (") + kSwitchVariable + "=off)");
    }
    if (!QGuiApplication::instance()) {
        return why("there is no application object yet");
    }
    if (!QFileInfo(helperProcess()).isExecutable()) {
        return why("the web engine's helper program is missing (" + helperProcess().toStdString() + ")");
    }
    return true;
}

bool WebEngine::install(Settings settings) {
    std::string reason;
    if (!canStart(&reason)) {
        KQ_LOG_INFO("web pages open in the desktop browser: {}", reason);
        WebPage::setFactory(nullptr);
        return false;
    }
    // The engine's own variables were settled before any thread started (WebEngineLoader::startVariables):
    // here they are only reported.
    if (::geteuid() == 0 && variableIs("QTWEBENGINE_DISABLE_SANDBOX", "1")) {
        KQ_LOG_WARN("running as the superuser: web pages run without the engine's sandbox");
    }
    const std::string platform = QGuiApplication::platformName().toStdString();
    // Without a screen there is no graphics device to ask.
    const std::string renderer = platform == "offscreen" ? std::string() : deviceRenderer();
    // The offscreen platform also counts as drawn by the processor, but is left out here: its
    // renderer was never asked for, and its graphics API stays as it is.
    if (drawsPagesByProcessor(platform, renderer) && platform != "offscreen") {
        KQ_LOG_INFO("web pages are drawn by the processor: the graphics device is {}",
                    renderer.empty() ? std::string("unavailable") : renderer);
        // Said to the toolkit in code, as the environment is not written once threads run.
        if (!Environment::isSet("QT_QUICK_BACKEND")) {
            // Has to come before the first Quick window is made, as the toolkit fixes its graphics
            // API then. A backend named in the environment keeps precedence.
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        }
    }
    // Stored before the factory is set, so that a page finds the settings in place from the start.
    installed() = std::move(settings);
    WebPage::setFactory([] { return std::make_unique<EngineWebPage>(); });
    KQ_LOG_INFO("web pages show inside the terminal");
    return true;
}

// Only the factory is cleared: the stored settings stay readable, for instance by pages still
// open.
void WebEngine::uninstall() {
    WebPage::setFactory(nullptr);
}

std::vector<std::string> WebEngine::operatorOrigins() {
    // Calling an empty std::function throws, so a missing provider is answered with an empty list.
    // A present one is asked anew each time.
    return installed().operatorOrigins ? installed().operatorOrigins() : std::vector<std::string>();
}

// The reference is to the stored settings, so a later successful install changes the text behind
// it.
const std::string& WebEngine::trustedAuthorityFile() {
    return installed().trustedAuthorityFile;
}

}  // namespace kq
