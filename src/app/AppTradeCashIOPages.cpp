/*
 * Builds the callbacks through which the deposit, withdrawal and cash-flow pages ask for a trade
 * password, open a web page or show a message, and moves them into the pages object. The two
 * password callbacks run modal panels and pass the panel's result straight back to the page.
 */
#include "app/AppTradeCashIOPages.h"

#include "app/AppDelegate.h"
#include "features/tradelogin/ui/JQWInputTradePasswordVC.h"
#include "features/tradelogin/ui/JZVForgetPasswordViewController.h"
#include "foundation/AppUser.h"
#include "ui/LocalizedText.h"
#include "ui/controls/JZVConfirmView.h"
#include "ui/controls/XQPromptView.h"

namespace kq {

TradeCashIOPages makeAppTradeCashIOPages(const TradeInstancetype& sessions) {
    TradeCashIOPages::Openers openers;
    openers.user = &AppUser::defaultUser();
    // The user pointer is copied out of openers, so it has to be set before this line. The
    // callback must not refer to openers itself, a local that is moved from below.
    openers.tradePassword = [&sessions, user = openers.user](const std::string& org, const std::string& title,
                                                             std::string* encrypted) {
        return JQWInputTradePasswordVC::runModal(sessions, *user, org, title, encrypted);
    };
    openers.setTradePassword = [&sessions, user = openers.user](const std::string& org,
                                                                const std::string& title) {
        return JZVForgetPasswordViewController::runModal(sessions, *user, org, title);
    };
    openers.webPage = [](const std::string& url, const std::string& title, int width, int height) {
        AppDelegate::showWebViewWithUrl(url, title, QSize(width, height), true);
    };
    openers.alert = [](const std::string& text) {
        JZVConfirmView::runAlertWithTitle(localizedText("提示"), QString::fromStdString(text));
    };
    openers.success = [](const std::string& text) {
        XQPromptView::showSuccess(QString::fromStdString(text));
    };
    return TradeCashIOPages(std::move(openers));
}

}  // namespace kq
