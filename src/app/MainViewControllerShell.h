#pragma once

#include "app/AppUserNotifications.h"

#include <functional>
#include <memory>

namespace kq {

class KQRDSDataManager;
class KQRDSRequestProxy;
class MainWindowController2;

// What the main view asks of the application shell, given to it when the main window is made.
struct MainViewControllerShell {
    using Notify = std::function<void(const UserNotification&, AppUserNotifications::ActionBlock)>;

    // The market-data service of the headline line, the status bar and the grey-market notice.
    std::shared_ptr<KQRDSDataManager> marketData;
    // Its request proxy, whose link the status bar, the account binding and the developer console steer.
    std::shared_ptr<KQRDSRequestProxy> requestProxy;
    std::function<void()> addStatusItem;
    // Looks again for a newer release.
    std::function<void()> checkForUpdate;
    std::function<void()> removeAllUserNotifications;
    std::function<void()> restart;
    // The real-time and level-2 quote offer, or what the edition shows instead.
    std::function<void()> openLV2;
    Notify deliverNotification;
    Notify scheduleNotification;
    // The broker notifications; in the public edition also the launched brokers and public notices.
    std::function<void()> checkSystemNotice;
    std::function<void()> checkServerNotices;
    // Null before the main window is made.
    std::function<MainWindowController2*()> mainWindow;
    // The windows of the status bar's buttons, which the shell keeps.
    std::function<void()> openRadar;
    std::function<void()> openPreferences;
};

}  // namespace kq
