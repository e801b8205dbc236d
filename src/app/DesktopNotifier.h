#pragma once

#include "foundation/UserNotification.h"

#include <optional>
#include <string>

namespace kq {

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
