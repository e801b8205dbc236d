#pragma once

#include <string>

class QWidget;

namespace kq {

// What the page tells the screen that shows it. Called on the main thread.
class MainNewsWebPageClient {
public:
    virtual ~MainNewsWebPageClient() = default;
    // 0 to 1; 1 when the page has loaded.
    virtual void estimatedProgressChanged(double progress) = 0;
    virtual void canGoBackChanged(bool canGoBack) = 0;
    virtual void didFinishNavigation() = 0;
};

// The embedded web page behind the news window: an engine's view, or a fallback that hands addresses to the
// desktop's browser where no engine is built. Main thread only.
class MainNewsWebPage {
public:
    virtual ~MainNewsWebPage() = default;

    // Not owned: it must outlive the page or be cleared first.
    virtual void setClient(MainNewsWebPageClient* client) = 0;
    // The view to place; null for a page that shows nothing itself.
    virtual QWidget* view() = 0;
    virtual void loadUrl(const std::string& url) = 0;
    // Runs in the page shown now; the result is not wanted.
    virtual void evaluateJavaScript(const std::string& script) = 0;
    virtual bool canGoBack() const = 0;
    virtual void goBack() = 0;
    virtual std::string currentUrl() const = 0;
};

}  // namespace kq
