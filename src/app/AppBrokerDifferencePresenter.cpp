#include "app/AppBrokerDifferencePresenter.h"

#include "app/AppDelegate.h"
#include "features/tradelogin/ui/DoubleAuthenticationViewController.h"

#include <QDesktopServices>
#include <QUrl>

namespace kq {

void AppBrokerDifferencePresenter::install() {
    KQBrokerDifferencePresenter::setShared(std::make_shared<AppBrokerDifferencePresenter>());
}

bool AppBrokerDifferencePresenter::openUrl(const std::string& url) {
    if (const AppDelegate* app = AppDelegate::application()) {
        return app->openUrl(url);
    }
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

int AppBrokerDifferencePresenter::runTwoFactorPanel(TwoFactorPanel panel, const std::string&) {
    // The token and ZuvaRozar panels are not built yet: such a login ends as one the user cancelled.
    return panel == TwoFactorPanel::Sms ? DoubleAuthenticationViewController::runModal() : 0;
}

int AppBrokerDifferencePresenter::runResetPasswordForm(const std::string&, const std::shared_ptr<ServerHost>&,
                                                       const std::string&) {
    return 0;
}

}  // namespace kq
