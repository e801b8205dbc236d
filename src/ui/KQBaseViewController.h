#pragma once

#include "foundation/MarketLinkNotifications.h"
#include "platform/NotificationCenter.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class KQTabViewController;

// The base of most screens: it builds the view in a fixed order, gives every screen the same empty hooks
// (subviews, layout, initial state, clearing, fetching, push channels) and reacts in one place to the
// market-data link going down, to a re-login and to the daily reset of the market-data system.
//
// Set-up order, once, when the view is first needed: setBackgroundColor, addSubViews, layoutSubViews,
// initialize; a screen's own viewDidLoad() calls the base's first. The four system notifications reach only
// a screen that called addNotification() (usually last in its viewDidLoad()). play() brings the data up to
// date and keeps it live (onUpdateCmd); stop() ends the live updates (closeChannel).
//
// A screen that ends removes every observer it added through addNotification() or observe() and cancels
// every timer it holds (OwnerTimers with the screen as owner), so nothing calls into a closed screen.
class KQBaseViewController : public ViewController, public WindowDelegate {
public:
    static constexpr std::string_view kBackgroundColorKey = "g-background1";

    KQBaseViewController();
    explicit KQBaseViewController(ViewController* parentVC);
    ~KQBaseViewController() override;

    // The navigation container holding this screen: its containing controller, whatever was written.
    ViewController* navgationController() const { return parentViewController(); }
    void setNavgationController(ViewController*) {}
    // Set by the tab controller on each of its pages; the base never reads it.
    KQTabViewController* tabViewController() const { return m_tabViewController; }
    void setTabViewController(KQTabViewController* controller) { m_tabViewController = controller; }

    virtual void setBackgroundColor();
    virtual void addSubViews() {}
    virtual void layoutSubViews() {}
    virtual void initialize() {}
    virtual void clean() {}
    virtual void onUpdateCmd() {}
    // Joins the four system notifications (any sender). Screens that observe more call the base first.
    virtual void addNotification();
    // Leaves every notification this screen joined, the base's four and its own.
    virtual void removeNotification();
    virtual void serverDidReLogin();
    virtual void serverDidDisConnected();
    virtual void openChannel() {}
    virtual void closeChannel() {}
    virtual void willResetSystem();
    virtual void didResetSystem();
    virtual void play();
    virtual void stop();

    // Ends the running modal loop, if any, and lets the window close.
    bool windowShouldClose(QWidget* window) override;

    // Joins one more notification; it lasts until removeNotification() or the screen's end.
    void observe(std::string_view name, std::function<void(const Notification&)> handler,
                 const void* object = nullptr);
    size_t observerCount() const { return m_observers.size(); }

    // The notification centre the screen joins: the process-wide one unless a test gives its own.
    void setNotificationCenter(NotificationCenter* center) { m_center = center; }
    NotificationCenter& notificationCenter() const;

protected:
    void viewDidLoad() override;

private:
    KQTabViewController* m_tabViewController = nullptr;
    NotificationCenter* m_center = nullptr;
    std::vector<ObserverToken> m_observers;
};

}  // namespace kq
