#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace kq {

// One desktop notification as the callers build it: price alerts, headline pushes, order pushes, notices.
struct UserNotification {
    struct Action {
        std::string identifier;
        std::string title;
    };

    // Empty: the notification has no identifier, so no callback can ever be tied to it.
    std::string identifier;
    std::string title;
    std::string informativeText;
    // When a scheduled notification is delivered; none delivers at once.
    std::optional<std::chrono::system_clock::time_point> deliveryDate;
    // The additional actions the user may pick; the chosen one's identifier reaches the callback.
    std::vector<Action> additionalActions;
};

// Where notifications are shown: the desktop's notification service, or a toast inside the application
// where none runs. It reports what happens to them to its delegate, on the main thread.
class DesktopNotifier {
public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void didDeliverNotification(const UserNotification& /*notification*/) {}
        // `actionIdentifier`: the additional action the user chose; none for a click on the notification.
        virtual void didActivateNotification(const UserNotification& /*notification*/,
                                             const std::optional<std::string>& /*actionIdentifier*/) {}
        virtual void didDismissAlert(const UserNotification& /*notification*/) {}
    };

    virtual ~DesktopNotifier() = default;
    // A non-owning link: the delegate outlives the notifier or clears the link first.
    virtual void setDelegate(Delegate* delegate) = 0;
    virtual void deliverNotification(const UserNotification& notification) = 0;
    // Delivers at the notification's delivery date (at once when it has none or it has passed).
    virtual void scheduleNotification(const UserNotification& notification) = 0;
    virtual void removeDeliveredNotification(const UserNotification& notification) = 0;
    virtual void removeAllDeliveredNotifications() = 0;
};

}  // namespace kq
