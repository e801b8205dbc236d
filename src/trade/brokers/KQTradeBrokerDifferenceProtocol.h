#pragma once

#include <memory>
#include <optional>
#include <string>

namespace kq {

class ServerHost;

// What differs from broker to broker behind one call: the forgotten-password link, the two-factor panel of
// a trade login, the level-2 purchase page and the alert when the click-quote allowance is used up. Callers
// get an object for an organisation from KQTradeBrokerDifferenceObj and never test the code themselves.
class KQTradeBrokerDifferenceProtocol {
public:
    virtual ~KQTradeBrokerDifferenceProtocol() = default;

    // `site`: the trade server chosen in the login form that shows the link.
    virtual void showForgetPasswordWindow(const std::shared_ptr<ServerHost>& site) = 0;
    virtual void openLv2() = 0;
    // The broker's level-2 purchase page; nothing when it has none.
    virtual std::optional<std::string> LV2Url() = 0;
    virtual void runClickReportRemainAlert() = 0;
    // Run a two-factor panel modally: 1 passed, -1 password change asked, -2 new trade password asked,
    // -1001 timed out, 0 closed by the user.
    virtual int show2FAPanel() = 0;
    virtual int showZuvaRozar2FAPanel() = 0;

    virtual const std::optional<std::string>& org() const = 0;
    virtual void setOrg(std::optional<std::string> org) = 0;
};

}  // namespace kq
