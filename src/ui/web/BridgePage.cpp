#include "ui/web/BridgePage.h"

#include "platform/Log.h"
#include "ui/LocalizedText.h"
#include "ui/WebPage.h"
#include "ui/controls/XQPromptView.h"
#include "ui/web/TrustedAuthority.h"
#include "ui/web/WebEngine.h"
#include "ui/web/WebPageSaving.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWebEngineCertificateError>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineView>

#include <memory>

namespace kq {

namespace {

// What the log may say of an address: its scheme and host, never its path or query, which may carry a
// session or a token.
std::string loggable(const QUrl& url) {
    return url.scheme().toStdString() + "://" + url.host().toStdString();
}

// Followed by the address, as the shell says it of the links it cannot open.
constexpr const char* kCannotOpenLinkKey = "无法打开该链接：";

}  // namespace

BridgePage::BridgePage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {
    connect(this, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest& request) { onNewWindowRequested(request); });
    connect(this, &QWebEnginePage::certificateError, this,
            [this](const QWebEngineCertificateError& error) { onCertificateError(error); });
    connect(
        this, &QWebEnginePage::renderProcessTerminated, this,
        [this](RenderProcessTerminationStatus status, int code) { onRenderProcessTerminated(status, code); });
}

bool BridgePage::loadChecked(const QUrl& url) {
    const std::string address = url.toString(QUrl::FullyEncoded).toStdString();
    if (!WebNavigationPolicy::isLoadable(address)) {
        KQ_LOG_WARN("a page at a {} address was not loaded: only web pages load", url.scheme().toStdString());
        return false;
    }
    m_lastRequested = url;
    load(url);
    return true;
}

void BridgePage::triggerAction(WebAction action, bool checked) {
    if (action == SavePage) {
        WebPageSaving::saveChosen(this);
        return;
    }
    QWebEnginePage::triggerAction(action, checked);
}

bool BridgePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    (void)type;
    const std::string address = url.toString(QUrl::FullyEncoded).toStdString();
    const WebNavigationPolicy::Decision decision = m_policy.decide(address);
    switch (decision.action) {
    case WebNavigationPolicy::Action::Refuse:
        KQ_LOG_WARN("a navigation to a {} address was refused", url.scheme().toStdString());
        return false;
    case WebNavigationPolicy::Action::OpenInDesktopBrowser:
        if (WebPage::openInDesktopBrowser(address)) {
            KQ_LOG_INFO("a page's link to a document at {} was handed to the desktop's browser",
                        loggable(url));
        } else {
            KQ_LOG_WARN("no browser took a page's link to a document at {}", loggable(url));
            XQPromptView::showError(
                localizedText(kCannotOpenLinkKey) + url.toDisplayString(QUrl::RemoveQuery),
                QWebEngineView::forPage(this));
        }
        return false;
    case WebNavigationPolicy::Action::LoadInstead: {
        // Loaded as the main page, also for an inner frame's navigation, once this one is refused.
        QPointer<BridgePage> self(this);
        const QUrl instead(QString::fromStdString(decision.url));
        QTimer::singleShot(0, this, [self, instead] {
            if (self) self->loadChecked(instead);
        });
        return false;
    }
    case WebNavigationPolicy::Action::Allow:
        break;
    }
    if (m_client && !m_client->decidePolicyForNavigation(address)) {
        return false;
    }
    if (isMainFrame) {
        m_lastRequested = url;
    }
    return true;
}

QWebEnginePage* BridgePage::createWindow(WebWindowType type) {
    (void)type;
    // No page ever opens a window of its own: the request is loaded here (onNewWindowRequested).
    return nullptr;
}

void BridgePage::onNewWindowRequested(QWebEngineNewWindowRequest& request) {
    // Left unhandled, the request makes no window; its address loads in this page instead.
    loadChecked(request.requestedUrl());
}

void BridgePage::waitForAnswer(const std::function<void(std::function<void()> answered)>& ask) {
    struct Wait {
        bool answered = false;
        QPointer<QEventLoop> loop;
    };
    auto wait = std::make_shared<Wait>();
    ++m_dialogs;
    ask([wait] {
        wait->answered = true;
        if (wait->loop) wait->loop->quit();
    });
    if (!wait->answered) {
        QEventLoop loop;
        wait->loop = &loop;
        loop.exec();
    }
    --m_dialogs;
}

void BridgePage::javaScriptAlert(const QUrl& securityOrigin, const QString& msg) {
    (void)securityOrigin;
    if (!m_client) {
        return;
    }
    WebPageClient* client = m_client;
    waitForAnswer([client, &msg](std::function<void()> answered) {
        client->runAlert(msg.toStdString(), [answered] { answered(); });
    });
}

bool BridgePage::javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) {
    (void)securityOrigin;
    if (!m_client) {
        return false;
    }
    WebPageClient* client = m_client;
    auto accepted = std::make_shared<bool>(false);
    waitForAnswer([client, &msg, accepted](std::function<void()> answered) {
        client->runConfirm(msg.toStdString(), [answered, accepted](bool yes) {
            *accepted = yes;
            answered();
        });
    });
    return *accepted;
}

bool BridgePage::javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                                  QString* result) {
    (void)securityOrigin;
    if (!m_client) {
        return false;
    }
    WebPageClient* client = m_client;
    auto entered = std::make_shared<std::optional<std::string>>();
    waitForAnswer([client, &msg, &defaultValue, entered](std::function<void()> answered) {
        client->runPrompt(msg.toStdString(), defaultValue.toStdString(),
                          [answered, entered](std::optional<std::string> text) {
                              *entered = std::move(text);
                              answered();
                          });
    });
    if (!*entered) {
        return false;
    }
    if (result) {
        *result = QString::fromStdString(**entered);
    }
    return true;
}

void BridgePage::onCertificateError(const QWebEngineCertificateError& error) {
    QWebEngineCertificateError answer = error;
    const auto chain = error.certificateChain();
    // Only an unknown authority is forgiven, and only when the authority is the one the terminal was told to
    // trust: a wrong host or an expired certificate stays an error.
    if (error.type() == QWebEngineCertificateError::CertificateAuthorityInvalid && !chain.isEmpty() &&
        TrustedAuthority::signs(WebEngine::trustedAuthorityFile(), chain.first().toDer(),
                                error.url().host().toStdString())) {
        answer.acceptCertificate();
        return;
    }
    KQ_LOG_WARN("a page at {} was refused: its certificate is not trusted ({})", loggable(error.url()),
                static_cast<int>(error.type()));
    answer.rejectCertificate();
}

void BridgePage::onRenderProcessTerminated(RenderProcessTerminationStatus status, int exitCode) {
    if (status == NormalTerminationStatus) {
        return;
    }
    // An engine that cannot run its pages here cannot show any: the page, and every later one, opens in the
    // desktop's browser.
    KQ_LOG_ERROR("the web engine's page process ended ({}, code {}); web pages open in the desktop browser",
                 static_cast<int>(status), exitCode);
    WebEngine::uninstall();
    if (m_lastRequested.isValid()) {
        WebPage::openInDesktopBrowser(m_lastRequested.toString(QUrl::FullyEncoded).toStdString());
    }
}

}  // namespace kq
