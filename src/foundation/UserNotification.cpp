/*
 * Fills in title, text and default sound; identifier, delivery date and additional actions stay
 * empty for the caller to set.
 */
#include "foundation/UserNotification.h"

#include <utility>

namespace kq {

UserNotification UserNotification::notificationWithTitle(std::string title, std::string message) {
    UserNotification notification;
    notification.title = std::move(title);
    notification.informativeText = std::move(message);
    notification.soundName = std::string(kDefaultSoundName);
    return notification;
}

}  // namespace kq
