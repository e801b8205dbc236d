#pragma once

#include <memory>
#include <string>

namespace kq {

class ServerHost;

// What the difference objects need of the screens: the browser, and the modal panels of the trade
// authentication screens. The owner of the screens hands its own to the trade log-in in its environment,
// whence the difference objects get it; without one, the headless one opens nothing and answers every panel
// as closed by the user (0), so a trade login that needs a panel ends as a cancelled one.
//
// Main thread only.
class KQBrokerDifferencePresenter {
public:
    enum class TwoFactorPanel {
        Sms,            // a code sent by SMS
        ZuvaRozar,      // a code sent by mobile or e-mail
        SecurityToken,  // a one-time password of a security-token application
    };

    virtual ~KQBrokerDifferencePresenter() = default;

    // Opens the address in the user's default browser; whether it could is not reported further.
    virtual bool openUrl(const std::string& url) = 0;
    // Runs the panel modally with the title and answers its modal response.
    virtual int runTwoFactorPanel(TwoFactorPanel panel, const std::string& title) = 0;
    // Runs the broker's own reset-password form for the site modally, titled `title`.
    virtual int runResetPasswordForm(const std::string& org, const std::shared_ptr<ServerHost>& site,
                                     const std::string& title) = 0;

    // A new one for the core without screens.
    static std::shared_ptr<KQBrokerDifferencePresenter> makeHeadless();
};

}  // namespace kq
