#pragma once

#include "http/WebNavigationPolicy.h"

#include <QWebEnginePage>

#include <functional>

namespace kq {

class WebPageClient;

// The object pages reach over the web channel: every script message comes in through it.
class ScriptBridge : public QObject {
    Q_OBJECT
public:
    using Delivery = std::function<void(const QString& name, const QString& body)>;
    explicit ScriptBridge(Delivery deliver, QObject* parent)
        : QObject(parent), m_deliver(std::move(deliver)) {}

    Q_INVOKABLE void postMessage(const QString& name, const QString& body) { m_deliver(name, body); }

private:
    Delivery m_deliver;
};

// The engine's page: navigations through the policy and the client, dialogs to the client, new windows into
// this page, and the local market's authority trusted for HTTPS.
class BridgePage : public QWebEnginePage {
public:
    BridgePage(QWebEngineProfile* profile, QObject* parent);

    void setClient(WebPageClient* client) { m_client = client; }
    WebPageClient* client() const { return m_client; }
    void setPolicy(WebNavigationPolicy policy) { m_policy = std::move(policy); }
    // Loads `url` when the policy lets it; false when it does not.
    bool loadChecked(const QUrl& url);
    // Whether a dialog of the page waits for its answer.
    bool inDialog() const { return m_dialogs > 0; }

    // The menu's "Save page" asks where before the engine hears of it.
    void triggerAction(WebAction action, bool checked = false) override;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                          QString* result) override;

private:
    void onNewWindowRequested(QWebEngineNewWindowRequest& request);
    void onCertificateError(const QWebEngineCertificateError& error);
    void onRenderProcessTerminated(RenderProcessTerminationStatus status, int exitCode);
    // Runs `ask` (which hands the client a completion) and waits in a local loop until it is answered.
    void waitForAnswer(const std::function<void(std::function<void()> answered)>& ask);

    WebPageClient* m_client = nullptr;
    WebNavigationPolicy m_policy;
    int m_dialogs = 0;
    QUrl m_lastRequested;
};

}  // namespace kq
