#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// A desktop notification as the prompts, the shell, navigation, trading, alerts and news hand it to the
// application shell, which delivers it (or shows it in the window where no notification service runs).
class UserNotification {
public:
    struct Action {
        std::string identifier;
        std::string title;
    };

    // The desktop's own notification sound.
    static constexpr std::string_view kDefaultSoundName = "default";

    // Titled `title`, with `message` as its text and the default sound; not delivered here.
    static UserNotification notificationWithTitle(std::string title, std::string message);

    // Empty: the notification has no identifier, so no callback can ever be tied to it.
    std::string identifier;
    std::string title;
    std::string informativeText;
    // Empty: silent.
    std::string soundName;
    // When a scheduled notification is delivered; none delivers at once.
    std::optional<std::chrono::system_clock::time_point> deliveryDate;
    // The additional actions the user may pick; the chosen one's identifier reaches the callback.
    std::vector<Action> additionalActions;
};

}  // namespace kq
