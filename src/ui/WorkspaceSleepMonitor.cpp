/*
 * Connects to the login manager's sleep signal on the system bus for the lifetime of the object
 * and passes it on as a notification on the chosen centre.
 */
#include "ui/WorkspaceSleepMonitor.h"

#include "platform/NotificationCenter.h"
#include "platform/WorkspaceNotifications.h"

#include <QDBusConnection>

#include <string>

namespace kq {
namespace {

// The login manager of the freedesktop session, on the system bus.
const QString kLoginService = QStringLiteral("org.freedesktop.login1");
const QString kLoginPath = QStringLiteral("/org/freedesktop/login1");
const QString kLoginInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSleepSignal = QStringLiteral("PrepareForSleep");

}  // namespace

// The default centre is held through shared_from_this, so a shared_ptr must already own it.
WorkspaceSleepMonitor::WorkspaceSleepMonitor(std::shared_ptr<NotificationCenter> center, QObject* parent)
    : QObject(parent),
      m_center(center ? std::move(center) : NotificationCenter::defaultCenter().shared_from_this()) {
    QDBusConnection bus = QDBusConnection::systemBus();
    // A missing bus or a refused connection leaves this false, and the destructor then has nothing
    // to disconnect.
    m_watching = bus.isConnected() &&
                 bus.connect(kLoginService, kLoginPath, kLoginInterface, kSleepSignal, this,
                             SLOT(prepareForSleep(bool)));
}

WorkspaceSleepMonitor::~WorkspaceSleepMonitor() {
    if (m_watching) {
        // The arguments repeat those of the connect call, which is how Qt finds the connection.
        QDBusConnection::systemBus().disconnect(kLoginService, kLoginPath, kLoginInterface, kSleepSignal,
                                                this, SLOT(prepareForSleep(bool)));
    }
}

void WorkspaceSleepMonitor::prepareForSleep(bool sleeping) {
    m_center->post(std::string(sleeping ? kNotificationWorkspaceWillSleep : kNotificationWorkspaceDidWake));
}

}  // namespace kq
