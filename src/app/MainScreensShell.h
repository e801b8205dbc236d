#pragma once

#include "app/AppUserNotifications.h"

#include <QSize>

#include <functional>
#include <string>

namespace kq {

// What the main window's screens ask of the application shell, given to them when they are installed.
struct MainScreensShell {
    using Notify = std::function<void(const UserNotification&, AppUserNotifications::ActionBlock)>;

    std::function<void()> openLV2;
    // Opens an address in the desktop's browser; false when it cannot.
    std::function<bool(const std::string& url)> openUrl;
    // The application's one web panel, on `url`.
    std::function<void(const std::string& url, const std::string& title, QSize size, bool modal)> showWebPage;
    // A desktop notification now, or once the main window is in front.
    Notify deliverNotification;
    Notify scheduleNotification;
    // The feedback form's address; empty when the build sets none.
    std::string feedbackForm;
    // The operator's web host of the stock-diagnosis page; empty when the build sets none.
    std::string webHost;
};

}  // namespace kq
