/*
 * Tracks a desktop notification from delivery to removal. Delivering or scheduling stores the
 * callback and registers this object as the notifier's delegate, and the notifier's reports then
 * drive the rest. A delivery starts a timed clean-up, a click runs the callback, and a dismissal
 * drops it. The badge is recomputed from the size of the callback map after these changes, so code
 * that alters the map must also refresh the badge.
 */
#include "app/AppUserNotifications.h"

#include "platform/MainQueue.h"
#include "platform/SystemClock.h"

#include <chrono>

namespace kq {

namespace {

Clock::Duration seconds(double value) {
    return std::chrono::duration_cast<Clock::Duration>(std::chrono::duration<double>(value));
}

}  // namespace

AppUserNotifications::AppUserNotifications(std::shared_ptr<DesktopNotifier> notifier, std::shared_ptr<Clock> clock)
    : m_notifier(std::move(notifier)),
      m_clock(clock ? std::move(clock) : SystemClock::shared()),
      m_self(std::make_shared<AppUserNotifications*>(this)) {}

// Three things could still reach this object: the notifier, timers not yet fired, and blocks
// already on the main queue. The first two are cut off here. The blocks hold only a weak pointer
// to m_self, which expires with the members.
AppUserNotifications::~AppUserNotifications() {
    m_notifier->setDelegate(nullptr);
    for (const Clock::Id id : m_cleanUps) {
        m_clock->cancel(id);
    }
}

std::optional<std::string> AppUserNotifications::badgeLabel(int64_t n) {
    if (n < 0) {
        return std::nullopt;
    }
    if (n == 0) {
        return std::string();
    }
    // The limit itself is still shown in full: 999 gives "999" and 1000 gives "999+".
    return n > kBadgeLimit ? std::string(kBadgeOverflow) : std::to_string(n);
}

void AppUserNotifications::setBadgeNumber(int64_t n) {
    auto label = badgeLabel(n);
    if (!label) {
        return;
    }
    // Stored before the handler runs, so a handler that reads badge() already sees the new text.
    m_badge = std::move(*label);
    if (m_badgeHandler) {
        m_badgeHandler(m_badge);
    }
}

void AppUserNotifications::updateBadge() {
    setBadgeNumber(static_cast<int64_t>(m_userNotificationMap.size()));
}

void AppUserNotifications::remember(const UserNotification& notification, ActionBlock actionBlock) {
    // Reports find their callback by identifier alone, so one without an identifier is not kept or
    // counted. A repeated identifier replaces the earlier callback and leaves the count unchanged.
    if (!actionBlock || notification.identifier.empty()) {
        return;
    }
    m_userNotificationMap[notification.identifier] = std::move(actionBlock);
    updateBadge();
}

void AppUserNotifications::deliverNotification(const UserNotification& notification, ActionBlock actionBlock) {
    // The callback is stored before the hand-over because the delivery report looks it up to
    // choose the delay.
    remember(notification, std::move(actionBlock));
    m_notifier->setDelegate(this);
    m_notifier->deliverNotification(notification);
}

void AppUserNotifications::scheduleNotification(const UserNotification& notification, ActionBlock actionBlock) {
    remember(notification, std::move(actionBlock));
    m_notifier->setDelegate(this);
    m_notifier->scheduleNotification(notification);
}

void AppUserNotifications::removeAllUserNotification() {
    m_userNotificationMap.clear();
    setBadgeNumber(0);
    m_notifier->removeAllDeliveredNotifications();
}

void AppUserNotifications::didDeliverNotification(const UserNotification& notification) {
    // Settled now and carried along, because a click or a dismissal may empty the map entry before
    // the timer fires.
    const bool hadCallback = m_userNotificationMap.count(notification.identifier) > 0;
    const double delay = hadCallback ? kCleanUpWithCallbackSeconds : kCleanUpWithoutCallbackSeconds;
    // The id is known only once schedule() returns; the call may come before that on another thread.
    auto id = std::make_shared<Clock::Id>(0);
    std::weak_ptr<AppUserNotifications*> self = m_self;
    *id = m_clock->schedule(m_clock->now() + seconds(delay), [self, notification, hadCallback, id] {
        MainQueue::shared().async([self, notification, hadCallback, id] {
            if (const auto owner = self.lock()) {
                (*owner)->m_cleanUps.erase(*id);
                (*owner)->cleanUp(notification, hadCallback);
            }
        });
    });
    // Runs before the queued block can erase the id, since both happen on the main thread.
    m_cleanUps.insert(*id);
}

void AppUserNotifications::cleanUp(const UserNotification& notification, bool hadCallback) {
    // A callback stored again under the identifier since delivery is dropped too: the notification that
    // carried it is leaving the list.
    if (hadCallback && m_userNotificationMap.erase(notification.identifier) > 0) {
        updateBadge();
    }
    m_notifier->removeDeliveredNotification(notification);
}

void AppUserNotifications::didActivateNotification(const UserNotification& notification,
                                                   const std::optional<std::string>& actionIdentifier) {
    const auto found = m_userNotificationMap.find(notification.identifier);
    if (found != m_userNotificationMap.end()) {
        // The callback may deliver again and so change the map: it runs from a copy.
        const ActionBlock block = found->second;
        if (m_activationHandler) {
            m_activationHandler();
        }
        block(actionIdentifier);
        // Erased by identifier, not through `found`, which the callback may have invalidated by
        // changing the map.
        m_userNotificationMap.erase(notification.identifier);
        updateBadge();
    }
    m_notifier->removeDeliveredNotification(notification);
}

void AppUserNotifications::didDismissAlert(const UserNotification& notification) {
    // Only the callback goes here. The clean-up already scheduled still removes the notification,
    // and finds no callback left to count.
    if (m_userNotificationMap.erase(notification.identifier) > 0) {
        updateBadge();
    }
}

}  // namespace kq
