#pragma once

#include "app/DesktopNotifier.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace kq {

class ChildWindow;

// Notifications shown inside the application, for a desktop without a notification service: each one is a
// small window that never takes the focus, the active window or a key from the field the user is typing
// into. A click on it activates the notification, one of its action buttons activates it with that action,
// and its close button dismisses it.
//
// The toasts stand at the bottom right of their room, the oldest in the corner and each newer one above it,
// clear of every rectangle the room keeps clear (the field the user types into, the panes the user reads)
// and of every other window of the application that is up (its dialogs and panels). Where that leaves too
// little room they stand in the same way over the room's least-read pane that holds the most of them; a
// toast with no room left even so waits, hidden, until one below it leaves. Main thread only.
class ToastNotifier : public DesktopNotifier {
public:
    static constexpr int kWidth = 300;
    static constexpr int kMargin = 12;
    // Every toast's window bears this name.
    static constexpr const char* kToastName = "toast";

    // Where the toasts may stand, in global coordinates: inside `area` (the primary screen's available area
    // when empty), over none of `keepClear`, over one of `leastRead` only where nothing else leaves room.
    // Asked at each arrangement; the toasts are arranged again whenever `follow` (the window they stand in)
    // or another window of the application moves, resizes, shows or hides.
    struct Room {
        QRect area;
        std::vector<QRect> keepClear;
        QPointer<QWidget> follow;
        std::vector<QRect> leastRead;
    };
    using RoomOf = std::function<Room()>;

    explicit ToastNotifier(RoomOf roomOf = {});
    ~ToastNotifier() override;

    void setDelegate(Delegate* delegate) override { m_delegate = delegate; }
    void deliverNotification(const UserNotification& notification) override;
    void scheduleNotification(const UserNotification& notification) override;
    void removeDeliveredNotification(const UserNotification& notification) override;
    void removeAllDeliveredNotifications() override;

    // The toasts delivered and not yet gone, oldest first, shown or waiting for room.
    std::vector<ChildWindow*> toasts() const;
    // Places every toast in its room again.
    void arrange();
    // The same on the event loop's next turn, once for any number of asks meanwhile.
    void arrangeLater();

private:
    struct Toast {
        UserNotification notification;
        std::unique_ptr<ChildWindow> window;
        // Clicked: it is leaving, and no arrangement shows it again.
        bool leaving = false;
    };
    void activate(ChildWindow* window, const std::optional<std::string>& actionIdentifier);
    void dismiss(ChildWindow* window);
    std::unique_ptr<ChildWindow> makeWindow(const UserNotification& notification);
    // Where each toast shown would stand in a column whose lower right corner is `corner`, clear of
    // `keepClear`: oldest first, none from the first that finds no room.
    std::vector<QPoint> placesIn(QPoint corner, int top, const std::vector<QRect>& keepClear);

    Delegate* m_delegate = nullptr;
    RoomOf m_roomOf;
    std::vector<Toast> m_toasts;
    // Owns the timers of scheduled notifications.
    std::unique_ptr<QObject> m_owner;
    bool m_arranging = false;
    bool m_arrangeAsked = false;
    // Hears the application's windows.
    std::unique_ptr<QObject> m_follower;
};

}  // namespace kq
