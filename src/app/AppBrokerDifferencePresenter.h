#pragma once

#include "trade/brokers/KQBrokerDifferencePresenter.h"

#include <functional>
#include <string>

namespace kq {

class AppSetting;
class AppUser;
class TradeInstancetype;

// The application's side of the broker differences: pages open in the user's default browser; the SMS, token
// and ZuvaRozar two-factor panels run for a login that needs a second factor, and the brokers' own
// reset-password forms for a forgotten password.
class AppBrokerDifferencePresenter : public KQBrokerDifferencePresenter {
public:
    // Opens an address as the application does; false when it cannot.
    using UrlOpener = std::function<bool(const std::string& url)>;

    // Opens pages through `openUrl` (null: the desktop's browser); the two-factor panels find the held
    // login's session in `sessions` and its account in `user`, and send it again in the language of
    // `setting`. Main thread.
    AppBrokerDifferencePresenter(UrlOpener openUrl, const TradeInstancetype& sessions, const AppUser& user,
                                 const AppSetting& setting)
        : m_openUrl(std::move(openUrl)), m_sessions(sessions), m_user(user), m_setting(setting) {}

    bool openUrl(const std::string& url) override;
    int runTwoFactorPanel(TwoFactorPanel panel, const std::string& title) override;
    int runResetPasswordForm(const std::string& org, const std::shared_ptr<ServerHost>& site,
                             const std::string& title) override;

private:
    UrlOpener m_openUrl;
    const TradeInstancetype& m_sessions;
    const AppUser& m_user;
    const AppSetting& m_setting;
};

}  // namespace kq
