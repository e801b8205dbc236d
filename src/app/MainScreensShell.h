#pragma once

#include <functional>
#include <string>

namespace kq {

// What the main window's screens ask of the application shell, given to them when they are installed.
struct MainScreensShell {
    std::function<void()> openLV2;
    // Opens an address in the desktop's browser; false when it cannot.
    std::function<bool(const std::string& url)> openUrl;
    // The feedback form's address; empty when the build sets none.
    std::string feedbackForm;
};

}  // namespace kq
