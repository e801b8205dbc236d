#include "app/AppBrokerDifferencePresenter.h"

#include "app/AppDelegate.h"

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

int AppBrokerDifferencePresenter::runTwoFactorPanel(TwoFactorPanel, const std::string&) {
    return 0;
}

int AppBrokerDifferencePresenter::runResetPasswordForm(const std::string&, const std::shared_ptr<ServerHost>&,
                                                       const std::string&) {
    return 0;
}

}  // namespace kq
