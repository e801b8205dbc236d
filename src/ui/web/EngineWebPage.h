#pragma once

#include "ui/WebPage.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class QWebEngineView;

namespace kq {

class BridgePage;

// A page on the web engine, in the terminal's one profile. Pages get window.webkit.messageHandlers.<name>
// for the registered names only, in the main frame only; a message reaches the client on the main thread when
// the page shown is of a trusted origin, and is dropped, logged without its content, otherwise. The page's
// dialogs go to the client, navigations through the policy and then the client, and a page's new windows
// load in the same view. Main thread only.
class EngineWebPage : public WebPage {
public:
    EngineWebPage();
    ~EngineWebPage() override;

    void setClient(WebPageClient* client) override;
    QWidget* view() override;
    void addScriptMessageHandler(const std::string& name) override;
    bool loadUrl(const std::string& url) override;
    void setTrustedOrigins(std::vector<std::string> origins) override;
    void setNavigationPolicy(WebNavigationPolicy policy) override;
    void setBackgroundColor(const QColor& color) override;
    void setUserStyleSheet(const std::string& css) override;
    void stopLoading() override;
    bool canGoBack() const override;
    void goBack() override;
    std::string currentUrl() const override;
    void runJavaScript(const std::string& script, ScriptResult result = nullptr) override;
    void deleteCookies() override;
    void clearWebsiteData() override;

    // Messages dropped for their origin so far.
    size_t droppedScriptMessages() const { return m_droppedScriptMessages; }

    // The origin of an address as WebAddress::originOf reads it.
    static std::string originOf(const std::string& url);

private:
    void installBridgeScript();
    std::vector<std::string> trustedOrigins() const;
    void deliverScriptMessage(const std::string& name, const std::string& bodyText);

    std::unique_ptr<QWebEngineView> m_view;
    BridgePage* m_page = nullptr;  // owned by m_view
    std::set<std::string> m_handlerNames;
    std::vector<std::string> m_trustedOrigins;
    size_t m_droppedScriptMessages = 0;
};

}  // namespace kq
