#pragma once

#include "app/DesktopNotifier.h"

#include <QDBusConnection>
#include <QObject>

#include <cstdint>
#include <map>
#include <memory>

namespace kq {

// Notifications through the desktop's notification service (org.freedesktop.Notifications on the session
// bus). A click on the notification is its "default" action; the additional actions travel as the
// service's actions, under their own identifiers. Main thread only.
class FreedesktopNotifier : public QObject, public DesktopNotifier {
    Q_OBJECT

public:
    // Whether a notification service runs on the session bus.
    static bool isServiceAvailable();

    // Each notification names the installed desktop entry and its icon, so that the service shows it as the
    // terminal's (its icon, its settings, its group).
    explicit FreedesktopNotifier(QString applicationName,
                                 QDBusConnection bus = QDBusConnection::sessionBus());
    ~FreedesktopNotifier() override;

    void setDelegate(Delegate* delegate) override { m_delegate = delegate; }
    void deliverNotification(const UserNotification& notification) override;
    void scheduleNotification(const UserNotification& notification) override;
    void removeDeliveredNotification(const UserNotification& notification) override;
    void removeAllDeliveredNotifications() override;

private slots:
    void actionInvoked(uint id, const QString& actionKey);
    void notificationClosed(uint id, uint reason);

private:
    Delegate* m_delegate = nullptr;
    QString m_applicationName;
    QDBusConnection m_bus;
    // The service's id of each notification shown now.
    std::map<uint, UserNotification> m_shown;
    std::unique_ptr<QObject> m_owner;
};

}  // namespace kq
