#pragma once

#include <string>
#include <string_view>

namespace kq {

// A desktop notification as the prompts, the shell, navigation, trading, alerts and news hand it to the
// application shell, which delivers it (or shows it in the window where no notification service runs).
class UserNotification {
public:
    // The desktop's own notification sound.
    static constexpr std::string_view kDefaultSoundName = "default";

    // Titled `title`, with `message` as its text and the default sound; not delivered here.
    static UserNotification notificationWithTitle(std::string title, std::string message);

    std::string title;
    std::string informativeText;
    // Empty: silent.
    std::string soundName;
};

}  // namespace kq
