#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace kq {

// What a page asks of the panel that shows it. Called on the main thread.
class WebPageClient {
public:
    virtual ~WebPageClient() = default;
    // The page's alert and confirm dialogs; each completion is called once.
    virtual void runAlert(const std::string& message, std::function<void()> completion) = 0;
    virtual void runConfirm(const std::string& message, std::function<void(bool)> completion) = 0;
    // A script message posted under a registered handler name, with the origin of the page that posted it.
    virtual void didReceiveScriptMessage(const std::string& name, const std::string& origin,
                                         const nlohmann::json& body) = 0;
};

// A web page shown in one of the shell's panels. The terminal embeds no page engine: the default page hands
// its address to the desktop's browser and shows nothing in place, so a panel without a view has nothing to
// show. Main thread only.
class WebPage {
public:
    using Factory = std::function<std::unique_ptr<WebPage>()>;

    virtual ~WebPage() = default;

    // The page made for a panel: the installed factory's, else the desktop browser's.
    static std::unique_ptr<WebPage> make();
    // Null puts the desktop browser's page back.
    static void setFactory(Factory factory);

    // Not owned: it must outlive the page or be cleared first.
    virtual void setClient(WebPageClient* client) = 0;
    // The view to place; null for a page that shows nothing itself.
    virtual QWidget* view() = 0;
    // Script messages posted under `name` reach the client.
    virtual void addScriptMessageHandler(const std::string& name) = 0;
    // False when the address could not be opened.
    virtual bool loadUrl(const std::string& url) = 0;
};

}  // namespace kq
