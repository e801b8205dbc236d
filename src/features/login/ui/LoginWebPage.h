#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

class QWidget;

namespace kq {

// What a page of the login screen's web panel asks of the screen. Called on the main thread.
class LoginWebPageClient {
public:
    virtual ~LoginWebPageClient() = default;
    // Before every navigation, server redirects included, and before any request of it is sent: false cancels
    // it.
    virtual bool decidePolicyForNavigation(const std::string& url) = 0;
    // A script message of the page: its handler name, the origin of the page that posted it, and its body.
    virtual void didReceiveScriptMessage(const std::string& name, const std::string& origin,
                                         const nlohmann::json& body) = 0;
    // 0 to 1; exactly 1 when the page has loaded.
    virtual void estimatedProgressChanged(double progress) = 0;
    // The page's alert and confirm dialogs; each completion is called once.
    virtual void runAlert(const std::string& message, std::function<void()> completion) = 0;
    virtual void runConfirm(const std::string& message, std::function<void(bool)> completion) = 0;
};

// The embedded web page of the login screen's panel (registration, password recovery and the providers'
// sign-in pages), with the two script message handlers of the operator's pages installed. Cookies of earlier
// pages are removed by deleteCookies(). Main thread only.
class LoginWebPage {
public:
    virtual ~LoginWebPage() = default;

    // Not owned: it must outlive the page or be cleared first.
    virtual void setClient(LoginWebPageClient* client) = 0;
    virtual QWidget* view() = 0;
    virtual void loadUrl(const std::string& url) = 0;
    virtual void stopLoading() = 0;
    virtual void deleteCookies() = 0;
};

}  // namespace kq
