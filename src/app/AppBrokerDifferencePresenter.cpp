/*
 * Answers the broker code's requests for user interface. An address goes to the opener given at
 * construction or, without one, to the desktop through ChildPrograms. Each panel request runs its
 * form modally and passes the form's integer result back unchanged.
 */
#include "app/AppBrokerDifferencePresenter.h"

#include "features/tradelogin/ui/DoubleAuthenticationViewController.h"
#include "features/tradelogin/ui/ForgetPasswordViewController.h"
#include "features/tradelogin/ui/JWX2faVC.h"
#include "features/tradelogin/ui/ZuvaRozar2faViewController.h"
#include "ui/ChildPrograms.h"

#include <QUrl>

namespace kq {

bool AppBrokerDifferencePresenter::openUrl(const std::string& url) {
    if (m_openUrl) {
        return m_openUrl(url);
    }
    return ChildPrograms::openUrl(QUrl(QString::fromStdString(url)));
}

// The panels read the sessions, user and setting through references held by the presenter, so
// those objects must outlive it.
int AppBrokerDifferencePresenter::runTwoFactorPanel(TwoFactorPanel panel, const std::string&) {
    switch (panel) {
    case TwoFactorPanel::Sms:
        return DoubleAuthenticationViewController::runModal(m_sessions, m_user, m_setting);
    case TwoFactorPanel::ZuvaRozar:
        return ZuvaRozar2faViewController::runModal(m_sessions, m_user, m_setting);
    case TwoFactorPanel::SecurityToken:
        return JWX2faVC::runModal(m_sessions, m_user, m_setting);
    }
    // Reached only for a value outside the three enumerators; no panel runs then.
    return 0;
}

int AppBrokerDifferencePresenter::runResetPasswordForm(const std::string& org,
                                                       const std::shared_ptr<ServerHost>& site,
                                                       const std::string& title) {
    return ForgetPasswordViewController::runModal(org, site, title, m_setting);
}

}  // namespace kq
