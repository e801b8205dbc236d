/*
 * Wraps a web engine view and its page as one web page object: loading, history, user style,
 * script evaluation and the path for messages from page scripts to the client. A script's post is
 * turned to JSON text by the injected bootstrap, crosses the web channel to the bridge object and
 * reaches deliverScriptMessage, which checks name and origin before the client hears of it. The
 * client pointer lives in the page, so load signals, dialogs and messages all read the same one.
 * Handler names and the style sheet are installed as engine scripts, which run when a document
 * loads, so both should be set before loadUrl.
 */
#include "ui/web/EngineWebPage.h"

#include "http/WebAddress.h"
#include "http/WebScriptMessage.h"
#include "platform/Log.h"
#include "ui/web/BridgePage.h"
#include "ui/web/WebEngine.h"
#include "ui/web/WebProfile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QWebChannel>
#include <QWebEngineHistory>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include <algorithm>

namespace kq {

namespace {

// Used twice, as the name registered on the channel and as the property the bootstrap reads from
// channel.objects, so it must stay a valid JavaScript identifier.
constexpr const char* kBridgeObject = "kqBridge";
// These names are the keys by which an earlier installation is found and removed, so the two must
// differ.
constexpr const char* kBridgeScriptName = "kqScriptMessages";
constexpr const char* kStyleSheetScriptName = "kqUserStyleSheet";

// The sheet goes first in the head, so that every rule of the page comes after it and wins.
constexpr const char* kStyleSheetInsertion = R"JS(
(function (css) {
    var style = document.createElement('style');
    style.textContent = css;
    var parent = document.head || document.documentElement;
    if (parent) { parent.insertBefore(style, parent.firstChild); }
})(%1);
)JS";

// window.webkit.messageHandlers.<name>.postMessage(body) for the registered names: the body travels as JSON
// text, and messages posted before the channel is up wait for it.
constexpr const char* kBridgeBootstrap = R"JS(
(function (names) {
    var queue = [];
    var bridge = null;
    function send(name, body) {
        var text = JSON.stringify(body === undefined ? null : body);
        if (bridge) { bridge.postMessage(name, text); } else { queue.push([name, text]); }
    }
    function connect() {
        if (typeof qt === 'undefined' || !qt.webChannelTransport) { return false; }
        new QWebChannel(qt.webChannelTransport, function (channel) {
            bridge = channel.objects.%1;
            queue.forEach(function (m) { bridge.postMessage(m[0], m[1]); });
            queue = [];
        });
        return true;
    }
    var handlers = {};
    names.forEach(function (name) {
        handlers[name] = { postMessage: function (body) { send(name, body); } };
    });
    window.webkit = window.webkit || {};
    window.webkit.messageHandlers = handlers;
    if (!connect()) { document.addEventListener('DOMContentLoaded', connect, { once: true }); }
})(%2);
)JS";

// Read once per process. A failed open is remembered as well, as an empty string, so the error is
// logged a single time.
QString channelScript() {
    static const QString script = [] {
        QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        if (!file.open(QIODevice::ReadOnly)) {
            KQ_LOG_ERROR("the web channel's script is missing: pages cannot post script messages");
            return QString();
        }
        return QString::fromUtf8(file.readAll());
    }();
    return script;
}

// Empty when the text yields no origin; both callers drop such entries.
std::string normalisedOrigin(const std::string& text) {
    return EngineWebPage::originOf(text);
}

}  // namespace

// Ownership runs down from the view: it owns the page, the page the channel, the channel the
// bridge. Deleting the view therefore ends them all.
EngineWebPage::EngineWebPage() : m_view(std::make_unique<QWebEngineView>()) {
    m_page = new BridgePage(WebProfile::shared(), m_view.get());  // owned by the view
    m_view->setPage(m_page);
    auto* channel = new QWebChannel(m_page);  // owned by the page
    channel->registerObject(QString::fromLatin1(kBridgeObject),
                            new ScriptBridge(
                                [this](const QString& name, const QString& body) {
                                    deliverScriptMessage(name.toStdString(), body.toStdString());
                                },
                                channel));
    m_page->setWebChannel(channel);
    QObject::connect(m_page, &QWebEnginePage::loadProgress, m_page, [this](int percent) {
        // Exactly 1 is kept for the end of the load.
        if (m_page->client() && percent < 100) m_page->client()->estimatedProgressChanged(percent / 100.0);
    });
    // The load's success flag is ignored, so a failed load also reports full progress and a
    // finish. The client gets progress and back state before didFinishNavigation, and can rely on
    // both there.
    QObject::connect(m_page, &QWebEnginePage::loadFinished, m_page, [this](bool) {
        if (WebPageClient* client = m_page->client()) {
            client->estimatedProgressChanged(1.0);
            client->canGoBackChanged(canGoBack());
            client->didFinishNavigation();
        }
    });
    // The address can change without a load finishing, for example on a jump to a fragment, and
    // the back state may change with it.
    QObject::connect(m_page, &QWebEnginePage::urlChanged, m_page, [this](const QUrl&) {
        if (m_page->client()) m_page->client()->canGoBackChanged(canGoBack());
    });
    // No names are registered yet, so this installs an empty messageHandlers object;
    // addScriptMessageHandler replaces it.
    installBridgeScript();
}

EngineWebPage::~EngineWebPage() {
    // Cleared first, so that a page outliving this object answers further dialogs itself: alerts
    // return at once, confirms and prompts come back false.
    m_page->setClient(nullptr);
    if (m_page->inDialog()) {
        // A dialog's loop still runs inside the page: it ends once the page's call returns.
        m_view.release()->deleteLater();
    }
}

void EngineWebPage::setClient(WebPageClient* client) {
    m_page->setClient(client);
}

QWidget* EngineWebPage::view() {
    return m_view.get();
}

void EngineWebPage::addScriptMessageHandler(const std::string& name) {
    // A name already registered leaves the installed script as it is. A new one reaches documents
    // created from then on; the one already shown keeps the handlers it started with.
    if (m_handlerNames.insert(name).second) {
        installBridgeScript();
    }
}

void EngineWebPage::installBridgeScript() {
    QWebEngineScriptCollection& scripts = m_page->scripts();
    // The collection accepts several scripts of one name, so without this removal each new handler
    // would leave another bootstrap running in every document.
    for (const QWebEngineScript& old : scripts.find(QString::fromLatin1(kBridgeScriptName))) {
        scripts.remove(old);
    }
    QJsonArray names;
    for (const std::string& name : m_handlerNames) {
        names.append(QString::fromStdString(name));
    }
    QWebEngineScript script;
    script.setName(QString::fromLatin1(kBridgeScriptName));
    // The channel's script comes first because the bootstrap calls the QWebChannel it defines. The
    // arg call applies to the bootstrap alone and fills both places in one pass, so a percent sign
    // in a handler name is not taken for a placeholder. Names "a" and "b" arrive as ["a","b"].
    script.setSourceCode(channelScript() +
                         QString::fromLatin1(kBridgeBootstrap)
                             .arg(QString::fromLatin1(kBridgeObject),
                                  QString::fromUtf8(QJsonDocument(names).toJson(QJsonDocument::Compact))));
    // At document creation the handlers exist before the page's own scripts run, and the main
    // world is where those scripts can see window.webkit.
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    // Inner frames, of whatever origin, get no handlers: messages come from the page itself.
    script.setRunsOnSubFrames(false);
    scripts.insert(script);
}

// True means that the load was started, not that it succeeded; the outcome arrives through
// loadFinished.
bool EngineWebPage::loadUrl(const std::string& url) {
    return m_page->loadChecked(QUrl(QString::fromStdString(url)));
}

// Replaces the whole list. If no entry yields an origin the list stays empty, and trustedOrigins()
// then answers with the operator's origins.
void EngineWebPage::setTrustedOrigins(std::vector<std::string> origins) {
    m_trustedOrigins.clear();
    for (const std::string& origin : origins) {
        if (std::string normalised = normalisedOrigin(origin); !normalised.empty()) {
            m_trustedOrigins.push_back(std::move(normalised));
        }
    }
}

void EngineWebPage::setNavigationPolicy(WebNavigationPolicy policy) {
    m_page->setPolicy(std::move(policy));
}

void EngineWebPage::setBackgroundColor(const QColor& color) {
    m_page->setBackgroundColor(color);
}

void EngineWebPage::setUserStyleSheet(const std::string& css) {
    QWebEngineScriptCollection& scripts = m_page->scripts();
    for (const QWebEngineScript& old : scripts.find(QString::fromLatin1(kStyleSheetScriptName))) {
        scripts.remove(old);
    }
    // An empty sheet just removes the earlier script; a document that already has the style
    // element keeps it until it is reloaded.
    if (css.empty()) return;
    // Passed as a JSON string: the sheet's text never becomes script.
    const QString quoted = QString::fromUtf8(
        QJsonDocument(QJsonArray{QString::fromStdString(css)}).toJson(QJsonDocument::Compact));
    QWebEngineScript script;
    script.setName(QString::fromLatin1(kStyleSheetScriptName));
    // A JSON document cannot be a bare string, so the sheet is wrapped in an array and the
    // brackets are cut off again: ["a{}"] has 7 characters, and the 5 from index 1 are "a{}" with
    // its quotes.
    script.setSourceCode(QString::fromLatin1(kStyleSheetInsertion).arg(quoted.mid(1, quoted.size() - 2)));
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    // This world shares the document but not its script variables, so the style applies while the
    // page's globals stay untouched. Unlike the bridge, it also runs in inner frames.
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(true);
    scripts.insert(script);
}

void EngineWebPage::stopLoading() {
    m_page->triggerAction(QWebEnginePage::Stop);
}

bool EngineWebPage::canGoBack() const {
    return m_page->history()->canGoBack();
}

void EngineWebPage::goBack() {
    m_page->triggerAction(QWebEnginePage::Back);
}

std::string EngineWebPage::currentUrl() const {
    return m_page->url().toString(QUrl::FullyEncoded).toStdString();
}

// The answer comes later, through the callback. A script value of 42 becomes the text [42], and
// its first element is handed on; an undefined value arrives as null.
void EngineWebPage::runJavaScript(const std::string& script, ScriptResult result) {
    if (!result) {
        m_page->runJavaScript(QString::fromStdString(script));
        return;
    }
    m_page->runJavaScript(QString::fromStdString(script), [result](const QVariant& value) {
        // Wrapped in an array, as JSON text cannot hold a bare value.
        const QByteArray text =
            QJsonDocument(QJsonArray{QJsonValue::fromVariant(value)}).toJson(QJsonDocument::Compact);
        // Parsing with exceptions off gives a discarded value on bad text, which is no array, so
        // the callback still runs and receives null.
        const nlohmann::json parsed = nlohmann::json::parse(text.toStdString(), nullptr, false);
        result(parsed.is_array() && !parsed.empty() ? parsed[0] : nlohmann::json());
    });
}

void EngineWebPage::deleteCookies() {
    WebProfile::deleteCookies();
}

void EngineWebPage::clearWebsiteData() {
    WebProfile::clearWebsiteData();
}

std::string EngineWebPage::originOf(const std::string& url) {
    return WebAddress::originOf(url);
}

// The page's own list wins outright and is not merged with the operator's. The fallback is built
// anew on each call, so it follows whatever operatorOrigins() returns at that moment.
std::vector<std::string> EngineWebPage::trustedOrigins() const {
    if (!m_trustedOrigins.empty()) {
        return m_trustedOrigins;
    }
    std::vector<std::string> origins;
    for (const std::string& entry : WebEngine::operatorOrigins()) {
        if (std::string normalised = normalisedOrigin(entry); !normalised.empty()) {
            origins.push_back(std::move(normalised));
        }
    }
    return origins;
}

void EngineWebPage::deliverScriptMessage(const std::string& name, const std::string& bodyText) {
    // The page shown decides, not what the script says of itself: an inner frame or a script cannot pass for
    // the page.
    WebScriptMessage message =
        WebScriptMessage::read(m_handlerNames, trustedOrigins(), name, currentUrl(), bodyText);
    if (message.fate == WebScriptMessage::Fate::UntrustedOrigin) {
        KQ_LOG_WARN(
            "a script message under {} of a page at {} was dropped: not one of the operator's origins", name,
            message.origin.empty() ? std::string("an unknown origin") : message.origin);
        // Counts the messages dropped for their origin; those dropped below for another reason are
        // neither logged nor counted.
        ++m_droppedScriptMessages;
        return;
    }
    if (message.fate != WebScriptMessage::Fate::Delivered) {
        return;
    }
    // With no client set, an accepted message is discarded, not kept for a later one.
    if (WebPageClient* client = m_page->client()) {
        client->didReceiveScriptMessage(name, message.origin, message.body);
    }
}

}  // namespace kq
