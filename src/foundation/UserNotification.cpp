#include "foundation/UserNotification.h"

#include <utility>

namespace kq {

UserNotification UserNotification::notificationWithTitle(std::string title, std::string message) {
    return UserNotification{std::move(title), std::move(message), std::string(kDefaultSoundName)};
}

}  // namespace kq
