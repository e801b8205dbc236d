#pragma once

#include "app/DesktopNotifier.h"

#include <QDBusConnection>
#include <QObject>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

// Notifications through the desktop's notification service (org.freedesktop.Notifications on the session
// bus). A click on the notification is its "default" action; the additional actions travel as the
// service's actions, under their own identifiers. The texts come from servers and carry no markup of theirs:
// the summary is plain text to every service, and the body, which a service that announces "body-markup"
// reads as markup (links, pictures fetched from anywhere), is escaped for such a one. The capabilities are
// asked once; notifications wait for the answer. Main thread only.
class FreedesktopNotifier : public QObject, public DesktopNotifier {
    Q_OBJECT

public:
    // Whether a notification service runs on the session bus.
    static bool isServiceAvailable();
    // The body as sent to a service that reads it as markup or not: every markup character of the text is
    // escaped for the one that does.
    static QString bodyFor(const std::string& text, bool serviceReadsMarkup);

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
    void askCapabilities();
    void notify(const UserNotification& notification);

    Delegate* m_delegate = nullptr;
    // Nothing until the service told its capabilities (or failed to).
    std::optional<bool> m_bodyMarkup;
    std::vector<UserNotification> m_waitingForCapabilities;
    QString m_applicationName;
    QDBusConnection m_bus;
    // The service's id of each notification shown now.
    std::map<uint, UserNotification> m_shown;
    std::unique_ptr<QObject> m_owner;
};

}  // namespace kq
