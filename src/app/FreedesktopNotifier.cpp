/*
 * Shows notifications by calling the desktop's notification service over D-Bus and turns the
 * service's signals into delegate reports. Construction subscribes to the two signals and asks for
 * the service's capabilities; until that answer arrives, deliveries queue up, because the body's
 * escaping depends on it. Each accepted notification is recorded under the id the service replied
 * with, and that record is what later links a click, a close or a removal to its notification.
 * Scheduled notifications wait on timers and then take the ordinary delivery path.
 */
#include "app/FreedesktopNotifier.h"

#include "app/AppDesktopEntry.h"
#include "platform/Log.h"
#include "ui/OwnerTimers.h"
#include "ui/QtOwnership.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <algorithm>
#include <chrono>
#include <utility>

namespace kq {

namespace {

// The bus name and the interface are spelt alike but fill different arguments; the calls and the
// signal subscriptions below pass all three.
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// The action a click on the notification itself invokes.
const QString kDefaultAction = QStringLiteral("default");
// The service's reason for a notification the user closed.
constexpr uint kClosedByUser = 2;
// The capability of a service that reads the body as markup.
const QString kBodyMarkup = QStringLiteral("body-markup");

}  // namespace

// The checks run in this order because a connection that failed has no bus interface to ask. Only
// a service registered at this moment counts.
bool FreedesktopNotifier::isServiceAvailable() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(kService).value();
}

// With markup, "a<b" is sent as "a&lt;b" and shows as typed; without it the text goes unchanged,
// since the service would show the entity itself.
QString FreedesktopNotifier::bodyFor(const std::string& text, bool serviceReadsMarkup) {
    const QString body = QString::fromStdString(text);
    return serviceReadsMarkup ? body.toHtmlEscaped() : body;
}

FreedesktopNotifier::FreedesktopNotifier(QString applicationName, QDBusConnection bus)
    : m_applicationName(std::move(applicationName)),
      m_bus(std::move(bus)),
      m_owner(std::make_unique<QObject>()) {
    // Subscriptions by name: the argument types in SLOT must match both the signal's and the
    // private slots' declarations, and a mismatch shows only at run time.
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                  SLOT(actionInvoked(uint, QString)));
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                  SLOT(notificationClosed(uint, uint)));
    askCapabilities();
}

FreedesktopNotifier::~FreedesktopNotifier() {
    // The connection object is a handle on a shared connection that can outlive this notifier, so
    // both subscriptions are taken back with the arguments they were made with.
    m_bus.disconnect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                     SLOT(actionInvoked(uint, QString)));
    m_bus.disconnect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                     SLOT(notificationClosed(uint, uint)));
}

void FreedesktopNotifier::askCapabilities() {
    const QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetCapabilities"));
    // The watcher is a child of the notifier: if the notifier goes first, the pending answer goes
    // with it and the lambda never runs on a dead object.
    auto* watcher = adoptByParent(std::make_unique<QDBusPendingCallWatcher>(m_bus.asyncCall(call)), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        // Deleted later, not here, because the watcher is still emitting the signal being handled.
        done->deleteLater();
        const QDBusPendingReply<QStringList> reply = *done;
        if (reply.isError()) {
            KQ_LOG_WARN("desktop notification service's capabilities unknown: {}",
                        reply.error().message().toStdString());
        }
        // A service that cannot tell gets plain text, what every notification service shows as it stands.
        m_bodyMarkup = !reply.isError() && reply.value().contains(kBodyMarkup);
        // The capability is stored before this loop because notify() reads it. The queue is
        // emptied by the exchange, and the waiting notifications go out in the order they came.
        for (const UserNotification& waiting : std::exchange(m_waitingForCapabilities, {}))
            notify(waiting);
    });
}

void FreedesktopNotifier::deliverNotification(const UserNotification& notification) {
    // This tests whether an answer exists, not what it says: a known "no markup" passes on to
    // notify().
    if (!m_bodyMarkup) {
        m_waitingForCapabilities.push_back(notification);
        return;
    }
    notify(notification);
}

// Requires a known capability, as it dereferences m_bodyMarkup. Nothing is recorded or reported
// until the service has replied.
void FreedesktopNotifier::notify(const UserNotification& notification) {
    // The service takes actions as one flat list of key and label pairs, so two additional actions
    // make six entries, the default action's pair first.
    QStringList actions{kDefaultAction, QString()};
    for (const auto& action : notification.additionalActions) {
        actions << QString::fromStdString(action.identifier) << QString::fromStdString(action.title);
    }
    QVariantMap hints;
    hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    const QString entry = QString::fromLatin1(AppDesktopEntry::kName);
    hints.insert(QStringLiteral("desktop-entry"), entry);
    // The arguments follow the order the service defines. The 0 replaces no earlier notification,
    // and the timeout of -1 leaves the display time to the service.
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // The icon by its name in the icon theme: the entry's own.
    call << m_applicationName << uint(0) << entry << QString::fromStdString(notification.title)
         << bodyFor(notification.informativeText, *m_bodyMarkup) << actions << hints << int32_t(-1);
    // Asynchronous: a slow service must not hold the main thread.
    auto* watcher = adoptByParent(std::make_unique<QDBusPendingCallWatcher>(m_bus.asyncCall(call)), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, notification](QDBusPendingCallWatcher* done) {
                done->deleteLater();
                const QDBusPendingReply<uint> reply = *done;
                if (reply.isError()) {
                    KQ_LOG_WARN("desktop notification refused: {}", reply.error().message().toStdString());
                    return;
                }
                // Recorded before the delegate hears of it, so a delegate that removes the
                // notification from within the report finds it here.
                m_shown[reply.value()] = notification;
                if (m_delegate) {
                    m_delegate->didDeliverNotification(notification);
                }
            });
}

void FreedesktopNotifier::scheduleNotification(const UserNotification& notification) {
    double seconds = 0;
    if (notification.deliveryDate) {
        // A date 90 seconds ahead gives 90; one 5 seconds past gives -5, which is raised to 0
        // below. The wait is worked out once, from the clock at this call.
        seconds = std::chrono::duration<double>(*notification.deliveryDate - std::chrono::system_clock::now()).count();
    }
    OwnerTimers::after(std::max(seconds, 0.0), m_owner.get(), [this, notification] { deliverNotification(notification); });
}

void FreedesktopNotifier::removeDeliveredNotification(const UserNotification& notification) {
    // The caller has no service id, so identifier, title and text together pick the entry. Of
    // several equal ones, only the one with the lowest id is closed.
    for (auto it = m_shown.begin(); it != m_shown.end(); ++it) {
        if (it->second.identifier == notification.identifier && it->second.title == notification.title &&
            it->second.informativeText == notification.informativeText) {
            m_bus.asyncCall(QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                           QStringLiteral("CloseNotification"))
                            << it->first);
            // Erased after its id went into the call. The service's closing signal then finds no
            // entry, so a removal by the program is not reported as a dismissal.
            m_shown.erase(it);
            return;
        }
    }
}

void FreedesktopNotifier::removeAllDeliveredNotifications() {
    // Also drops what has not been shown yet: the timers of scheduled notifications and the queue
    // waiting for the capabilities.
    OwnerTimers::cancelAll(m_owner.get());
    m_waitingForCapabilities.clear();
    for (const auto& [id, notification] : m_shown) {
        m_bus.asyncCall(
            QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CloseNotification"))
            << id);
    }
    m_shown.clear();
}

void FreedesktopNotifier::actionInvoked(uint id, const QString& actionKey) {
    const auto found = m_shown.find(id);
    if (found == m_shown.end()) {
        return;  // another application's notification
    }
    // A copy, because the delegate may remove the notification during the report and so destroy
    // the map's entry. The entry itself stays until the service says the notification closed.
    const UserNotification notification = found->second;
    std::optional<std::string> action;
    if (actionKey != kDefaultAction) {
        action = actionKey.toStdString();
    }
    if (m_delegate) {
        m_delegate->didActivateNotification(notification, action);
    }
}

void FreedesktopNotifier::notificationClosed(uint id, uint reason) {
    const auto found = m_shown.find(id);
    if (found == m_shown.end()) {
        return;
    }
    const UserNotification notification = found->second;
    // The entry goes whatever the reason, but only a close by the user is reported; one that
    // expired is just forgotten.
    m_shown.erase(found);
    if (reason == kClosedByUser && m_delegate) {
        m_delegate->didDismissAlert(notification);
    }
}

}  // namespace kq
