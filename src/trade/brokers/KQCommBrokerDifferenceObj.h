#pragma once

#include "trade/brokers/KQTradeBrokerDifferenceProtocol.h"

#include <memory>
#include <string_view>

namespace kq {

class KQBrokerDifferencePresenter;

// The common behaviour of every broker; a broker with its own overrides single operations in a subclass.
class KQCommBrokerDifferenceObj : public KQTradeBrokerDifferenceProtocol {
public:
    // For the application's own organisation.
    KQCommBrokerDifferenceObj();
    explicit KQCommBrokerDifferenceObj(std::optional<std::string> org);

    // The browser and panels the object's operations use; the headless one until given.
    void setPresenter(std::shared_ptr<KQBrokerDifferencePresenter> presenter) {
        m_presenter = std::move(presenter);
    }

    // The contact alert: ask the broker, with its service telephone.
    void showForgetPasswordWindow(const std::shared_ptr<ServerHost>& site) override;
    // The broker sells level-2 quotes itself: the alert with its service telephone.
    void openLv2() override;
    // The configured page for the interface language.
    std::optional<std::string> LV2Url() override;
    void runClickReportRemainAlert() override;
    // The SMS-code panel.
    int show2FAPanel() override;
    // The mobile or e-mail code panel.
    int showZuvaRozar2FAPanel() override;

    const std::optional<std::string>& org() const override { return m_org; }
    void setOrg(std::optional<std::string> org) override { m_org = std::move(org); }

    static constexpr std::string_view kTwoFactorTitle = "双重认证";
    static constexpr std::string_view kResetPasswordTitle = "重置密码";

    // Only web pages go to the browser: an address of any other scheme (javascript:, file:) from a
    // configuration document could run or open something on the user's machine.
    static bool isWebAddress(std::string_view url);

protected:
    std::string orgText() const { return m_org.value_or(std::string()); }
    KQBrokerDifferencePresenter& presenter();
    // The broker `ownOrg`'s forgotten-password page when it has a web page configured, else the contact alert.
    void openForgetPasswordPageOf(std::string_view ownOrg, const std::shared_ptr<ServerHost>& site);
    // The broker `ownOrg`'s own reset-password form for the site.
    void runResetPasswordForm(std::string_view ownOrg, const std::shared_ptr<ServerHost>& site);

private:
    std::optional<std::string> m_org;
    std::shared_ptr<KQBrokerDifferencePresenter> m_presenter;
};

}  // namespace kq
