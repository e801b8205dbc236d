#include "app/AppModeBarButtons.h"

#include "app/AppDelegate.h"
#include "app/AppHeadlines.h"
#include "app/AppMenu.h"
#include "app/AppPersonalCentre.h"
#include "features/navigation/ui/MainTabView.h"
#include "features/navigation/ui/ModeNavigationViewController.h"
#include "foundation/AppUser.h"
#include "foundation/Tools.h"
#include "http/Request.h"
#include "ui/LocalizedText.h"

#include <QPushButton>

#include <fmt/format.h>

namespace kq {

void tellCannotOpenLink(const std::string& address) {
    // As when the purchase page cannot open: no browser took the address, and the user hears so.
    Tools::showAlertWithErrorMsg(
        fmt::format("{}{}", localizedText(AppDelegate::kCannotOpenLink).toStdString(), address),
        localizedText("提示").toStdString(), localizedText("确定").toStdString());
}

std::unique_ptr<AppPersonalCentre> makeModeBarButtons(ModeNavigationViewController& bar,
                                                      const MainScreensShell& shell) {
    MainTabView* tabs = bar.tabView();
    if (!shell.feedbackForm.empty() && shell.openUrl) {
        bar.setFeedbackAction([openUrl = shell.openUrl, form = shell.feedbackForm] {
            if (!openUrl(form)) tellCannotOpenLink(form);
        });
    } else if (tabs) {
        tabs->feedbackButton()->setToolTip(localizedText(AppMenu::kNoFeedbackFormTip));
    }
    bar.setPushMsgAction([] {
        const AppUser& user = AppUser::defaultUser();
        showBrokerNotice(
            user.isLedrinox() ? std::string(Request::kPublicEditionOrg) : user.org().value_or(""), "", "");
    });
    return std::make_unique<AppPersonalCentre>(bar, shell.openLV2);
}

}  // namespace kq
