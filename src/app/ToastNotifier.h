#pragma once

#include "app/DesktopNotifier.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

namespace kq {

class ChildWindow;

// Notifications shown inside the application, for a desktop without a notification service: each one is a
// small window at the top right of the screen that never takes the keyboard. A click on it activates the
// notification, one of its action buttons activates it with that action, and its close button dismisses it.
// Main thread only.
class ToastNotifier : public DesktopNotifier {
public:
    static constexpr int kWidth = 300;
    static constexpr int kMargin = 12;

    ToastNotifier();
    ~ToastNotifier() override;

    void setDelegate(Delegate* delegate) override { m_delegate = delegate; }
    void deliverNotification(const UserNotification& notification) override;
    void scheduleNotification(const UserNotification& notification) override;
    void removeDeliveredNotification(const UserNotification& notification) override;
    void removeAllDeliveredNotifications() override;

    // The toasts shown now, oldest first.
    std::vector<ChildWindow*> toasts() const;

private:
    struct Toast {
        UserNotification notification;
        std::unique_ptr<ChildWindow> window;
    };
    void activate(ChildWindow* window, const std::optional<std::string>& actionIdentifier);
    void dismiss(ChildWindow* window);
    std::unique_ptr<ChildWindow> makeWindow(const UserNotification& notification);
    void arrange();

    Delegate* m_delegate = nullptr;
    std::vector<Toast> m_toasts;
    // Owns the timers of scheduled notifications.
    std::unique_ptr<QObject> m_owner;
};

}  // namespace kq
