#pragma once

#include "app/DesktopNotifier.h"
#include "platform/Clock.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <set>

namespace kq {

// The application's side of desktop notifications: it remembers the action callback of each notification by
// its identifier, runs it when the user clicks the notification, keeps the badge equal to the number of
// callbacks still waiting, and takes each delivered notification out of the list a few seconds later.
// Main thread only; the delayed clean-up is counted on a clock and runs on the main queue.
class AppUserNotifications : public DesktopNotifier::Delegate {
public:
    // The callback receives the additional action the user chose, or none.
    using ActionBlock = std::function<void(const std::optional<std::string>& actionIdentifier)>;
    using BadgeHandler = std::function<void(const std::string& label)>;

    // A delivered notification leaves the list after these, with or without a waiting callback.
    static constexpr double kCleanUpWithCallbackSeconds = 8.0;
    static constexpr double kCleanUpWithoutCallbackSeconds = 6.0;
    static constexpr int64_t kBadgeLimit = 999;
    static constexpr std::string_view kBadgeOverflow = "999+";

    // `clock` null: the system clock.
    explicit AppUserNotifications(std::shared_ptr<DesktopNotifier> notifier, std::shared_ptr<Clock> clock = nullptr);
    ~AppUserNotifications() override;
    AppUserNotifications(const AppUserNotifications&) = delete;
    AppUserNotifications& operator=(const AppUserNotifications&) = delete;

    void deliverNotification(const UserNotification& notification, ActionBlock actionBlock = nullptr);
    void scheduleNotification(const UserNotification& notification, ActionBlock actionBlock = nullptr);
    // Clears the badge, forgets every callback and removes every delivered notification.
    void removeAllUserNotification();
    // n < 0 changes nothing; 0 clears the badge; above 999 it reads "999+".
    void setBadgeNumber(int64_t n);
    // The badge's text for n, or none when n leaves it as it is.
    static std::optional<std::string> badgeLabel(int64_t n);

    const std::string& badge() const { return m_badge; }
    size_t waitingCallbacks() const { return m_userNotificationMap.size(); }
    // Called with every new badge text (the window title and the menu-bar item show it).
    void setBadgeHandler(BadgeHandler handler) { m_badgeHandler = std::move(handler); }
    // Called before a callback runs, so that the main window, when in use, comes forward.
    void setActivationHandler(std::function<void()> handler) { m_activationHandler = std::move(handler); }
    DesktopNotifier& notifier() const { return *m_notifier; }

    // --- The notifier's reports
    void didDeliverNotification(const UserNotification& notification) override;
    void didActivateNotification(const UserNotification& notification,
                                 const std::optional<std::string>& actionIdentifier) override;
    void didDismissAlert(const UserNotification& notification) override;

private:
    void remember(const UserNotification& notification, ActionBlock actionBlock);
    void cleanUp(const UserNotification& notification, bool hadCallback);
    void updateBadge();

    std::shared_ptr<DesktopNotifier> m_notifier;
    std::shared_ptr<Clock> m_clock;
    std::map<std::string, ActionBlock> m_userNotificationMap;
    std::string m_badge;
    BadgeHandler m_badgeHandler;
    std::function<void()> m_activationHandler;
    std::set<Clock::Id> m_cleanUps;
    // Clean-ups handed to the main queue check this is still there.
    std::shared_ptr<AppUserNotifications*> m_self;
};

}  // namespace kq
