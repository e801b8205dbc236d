/*
 * Chooses the security pane's tabs and their titles from the login type and the broker's order
 * setting.
 */
#include "features/account/core/SecurityPaneTabs.h"

#include "foundation/AppUser.h"

namespace kq {

// The push order is the tab order. A broker login with order passwords gets the trade login tab,
// then the trade password tab.
std::vector<SecurityPaneTabs::Tab> SecurityPaneTabs::tabsFor(int16_t loginType, bool needPasswordInOrder) {
    std::vector<Tab> tabs;
    if (loginType != AppUser::kLoginBroker) tabs.push_back(Tab::kLoginPassword);
    tabs.push_back(Tab::kTradeLoginPassword);
    if (needPasswordInOrder) tabs.push_back(Tab::kTradePassword);
    return tabs;
}

std::string_view SecurityPaneTabs::titleOf(Tab tab, int16_t loginType) {
    switch (tab) {
    case Tab::kLoginPassword:
        return kTitleLoginPassword;
    case Tab::kTradePassword:
        return kTitleTradePassword;
    case Tab::kTradeLoginPassword:
        break;
    }
    // Only the trade login tab breaks out of the switch to here; its title alone depends on the
    // login type.
    return loginType == AppUser::kLoginBroker ? kTitleBrokerLoginPassword : kTitleTradeLoginPassword;
}

bool SecurityPaneTabs::canChangeLoginPassword(int16_t loginType) {
    return loginType == AppUser::kLoginPassport || loginType == AppUser::kLoginPhone;
}

}  // namespace kq
