#pragma once

#include "trade/brokers/KQBrokerDifferencePresenter.h"

namespace kq {

// The application's side of the broker differences: pages open in the user's default browser; the SMS, token
// and ZuvaRozar two-factor panels run for a login that needs a second factor, and the brokers' own
// reset-password forms for a forgotten password.
class AppBrokerDifferencePresenter : public KQBrokerDifferencePresenter {
public:
    // Installs one for the process. Main thread, once at start-up.
    static void install();

    bool openUrl(const std::string& url) override;
    int runTwoFactorPanel(TwoFactorPanel panel, const std::string& title) override;
    int runResetPasswordForm(const std::string& org, const std::shared_ptr<ServerHost>& site,
                             const std::string& title) override;
};

}  // namespace kq
