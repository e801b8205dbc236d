#pragma once

#include "http/WebNavigationPolicy.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QColor;
class QWidget;

namespace kq {

// What a page asks of the screen that shows it. Called on the main thread.
class WebPageClient {
public:
    virtual ~WebPageClient() = default;
    // The page's alert and confirm dialogs; each completion is called once.
    virtual void runAlert(const std::string& message, std::function<void()> completion) = 0;
    virtual void runConfirm(const std::string& message, std::function<void(bool)> completion) = 0;
    // The page's prompt dialog: the text entered, or nothing when it was cancelled. Cancelled unless a screen
    // asks.
    virtual void runPrompt(const std::string& message, const std::string& defaultText,
                           std::function<void(std::optional<std::string>)> completion) {
        (void)message;
        (void)defaultText;
        completion(std::nullopt);
    }
    // A script message posted under a registered handler name by a page of a trusted origin (see
    // WebPage::setTrustedOrigins), with that origin. Messages of other origins never arrive here.
    virtual void didReceiveScriptMessage(const std::string& name, const std::string& origin,
                                         const nlohmann::json& body) = 0;
    // Before every navigation the page's policy allows, server redirects included: false cancels it.
    virtual bool decidePolicyForNavigation(const std::string& url) {
        (void)url;
        return true;
    }
    // 0 to 1; exactly 1 when the page has loaded.
    virtual void estimatedProgressChanged(double progress) { (void)progress; }
    virtual void canGoBackChanged(bool canGoBack) { (void)canGoBack; }
    // The main page finished loading, well or not.
    virtual void didFinishNavigation() {}
};

// A web page shown in one of the terminal's screens. Built with the web engine, the page shows in place and
// talks to the screen; without it (or when it cannot start) the default page hands its address to the
// desktop's browser and shows nothing in place, so a screen without a view has nothing to show. Main thread
// only.
class WebPage {
public:
    using Factory = std::function<std::unique_ptr<WebPage>()>;
    using ScriptResult = std::function<void(const nlohmann::json& result)>;

    virtual ~WebPage() = default;

    // The page made for a screen: the installed factory's, else the desktop browser's.
    static std::unique_ptr<WebPage> make();
    // Null puts the desktop browser's page back.
    static void setFactory(Factory factory);
    // Whether pages show inside the terminal (a factory is installed).
    static bool showsPagesInPlace();
    // Opens a web address in the desktop's browser; false for anything but http and https, or when the
    // desktop could not open it.
    static bool openInDesktopBrowser(const std::string& url);

    // Not owned: it must outlive the page or be cleared first.
    virtual void setClient(WebPageClient* client) = 0;
    // The view to place; null for a page that shows nothing itself.
    virtual QWidget* view() = 0;
    // Script messages posted as window.webkit.messageHandlers.<name>.postMessage(body) reach the client.
    virtual void addScriptMessageHandler(const std::string& name) = 0;
    // False when the address could not be opened.
    virtual bool loadUrl(const std::string& url) = 0;

    // The origins ("scheme://host[:port]") whose pages may post script messages; empty: the operator's
    // origins the engine was given.
    virtual void setTrustedOrigins(std::vector<std::string> origins) { (void)origins; }
    // How navigations are treated beyond the schemes that never load.
    virtual void setNavigationPolicy(WebNavigationPolicy policy) { (void)policy; }
    // The colour the page shows before its content paints, and where the content sets none.
    virtual void setBackgroundColor(const QColor& color) { (void)color; }
    // CSS every page gets ahead of its own: the page's rules win, these hold where it sets none.
    virtual void setUserStyleSheet(const std::string& css) { (void)css; }
    virtual void stopLoading() {}
    virtual bool canGoBack() const { return false; }
    virtual void goBack() {}
    virtual std::string currentUrl() const { return {}; }
    // Runs `script` in the page shown now; `result` (optional) gets its value as JSON.
    virtual void runJavaScript(const std::string& script, ScriptResult result = nullptr) {
        (void)script;
        (void)result;
    }
    // Removes the cookies of every page of the terminal's web profile.
    virtual void deleteCookies() {}
    // Removes every stored website data of the profile: cookies, cache, local storage.
    virtual void clearWebsiteData() {}
};

}  // namespace kq
