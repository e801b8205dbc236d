#pragma once

#include <functional>
#include <memory>
#include <string>

namespace kq {

class AppSetting;
class AppUser;
class ViewController;

// What the preference panes reach outside this feature; the shell fills it. The user and the settings are
// required by the standard panes (std::invalid_argument); every other member may stay empty (tests): a
// missing one leaves its action out.
struct PreferenceServices {
    // The signed-in user and the settings the panes show and change; both outlive the panes.
    AppUser* user = nullptr;
    AppSetting* setting = nullptr;
    // Whether the broker of the organisation asks for the trade password in orders.
    std::function<bool(const std::string& org)> needPasswordInOrder;
    // A broker's trade-password form for a tab: reset type "1" the trade password, "0" the trade login
    // password. None: the tab shows its title only.
    std::function<std::unique_ptr<ViewController>(const std::string& title, const std::string& resetType)>
        tradePasswordForm;
    // Starts the application again; the general pane's restart prompt offers it.
    std::function<void()> restart;
    // Shows (true) or removes the desktop ticker and the tray item at once.
    std::function<void(bool shown)> setStatusItems;
    // After a changed login password: the remembered password of the account is dropped.
    std::function<void()> forgetRememberedPassword;
};

}  // namespace kq
