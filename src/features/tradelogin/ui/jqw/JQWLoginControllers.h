#pragma once

#include "trade/link/TradeEnvironment.h"
#include "trade/link/TradeLoginNotifications.h"
#include "ui/ViewController.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLineEdit;
class QWidget;

namespace kq {

class AppSetting;
class AppUser;
class JQWLoginView;
class JQWTradeConfig;
class KQTradeLogin;
class Panel;
class ServerHost;

// What broker JQW's two login screens share: the form, the downloaded trade configuration and its sites, the
// area-code list, the last phone account, the input checks with their shake, the trade-login step and the
// password reset. Every login attempt ends in exactly one outcome. Main thread only.
class JQWLoginControllerBase : public ViewController {
public:
    static constexpr int kShakeMilliseconds = 600;

    ~JQWLoginControllerBase() override;

    JQWLoginView* loginView();
    const std::vector<std::shared_ptr<ServerHost>>& servers() const { return m_servers; }
    const std::shared_ptr<ServerHost>& server() const { return m_server; }
    // The input the login button last found empty, which shakes and takes the focus back.
    QWidget* currentTextField() const { return m_currentTextField; }
    int shakes() const { return m_shakes; }
    // Set while the configuration download runs.
    bool isRequestingConfig() const { return m_requesting; }

    void requestConfigFromServer();
    void setDefaultBrokerZhandian();
    void changeBrokerZhandian();
    void readRegionCode();
    void readAccount();
    void selectRegionWithZoneCode(const std::string& zoneCode);
    void forgetPasswordAction();
    virtual void loginButtonClicked() = 0;
    virtual void didLoginFailure(const std::optional<std::string>& message) = 0;
    virtual std::string org() const = 0;

protected:
    // The trade step opens the broker's session in the environment's registry, which outlives the screen,
    // and files the account in the environment's user. Throws std::invalid_argument when a piece of the
    // environment is missing.
    explicit JQWLoginControllerBase(TradeLoginEnvironment environment)
        : m_environment(environment.require("broker JQW's login")),
          m_user(*m_environment.user),
          m_setting(*m_environment.setting) {}

    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;

    // The shared part of the set-up: icon, placeholders, picker and forgot-password actions.
    void setUpForm();
    virtual bool convertsRegionNames() const { return false; }
    virtual bool keepsPickerEnabledWhileLoading() const { return false; }
    virtual std::string offlineFormat() const = 0;
    virtual void configAccepted(const std::shared_ptr<JQWTradeConfig>& /*config*/) {}
    // The trade step of a phone login.
    void loginTrade(const std::string& phone, const std::string& password);
    virtual void tradeLoginSucceeded(const std::string& phone, const std::string& password) = 0;
    virtual void hideOverlay() {}
    void shakeAnimation(QWidget* row, QWidget* field);
    std::string savedAccountText() const;

    const TradeLoginEnvironment m_environment;
    AppUser& m_user;
    AppSetting& m_setting;
    JQWLoginView* m_view = nullptr;
    std::vector<std::shared_ptr<ServerHost>> m_servers;
    std::shared_ptr<ServerHost> m_server;
    std::shared_ptr<KQTradeLogin> m_loginObj;
    QPointer<QWidget> m_currentTextField;
    std::string m_savedAccount;  // "<region>_<number>" of the running phone login
    int m_shakes = 0;
    bool m_requesting = false;
};

// The application login of broker JQW: phone number and password log in to trading, then to market data; the
// mode switch logs in to market data alone with a market-data account, or as a visitor. The market-data
// steps, the downloads and the main window come from the application through the road.
class JQWLoginViewController : public JQWLoginControllerBase {
public:
    using ResultCompletion = std::function<void(int16_t result, const std::string& message)>;
    struct Road {
        std::function<void()> willLogin;
        std::function<void(ResultCompletion)> loginByOneStep;
        std::function<void(ResultCompletion)> loginByOnlyVEZ;
        // After a market-data login: the HTTP sign-in and the reference files, with progress.
        std::function<void(std::function<void(const std::string&, float)>, std::function<void(bool)>)>
            didLoginSuccess;
        // Goes on without market data: the local files only.
        std::function<void(std::function<void(bool)>)> loadFileSystem;
        std::function<void()> showMainWindow;
        std::function<void(const std::string& org)> showDisclaimer;
        // Remembers a market-data account (never its password).
        std::function<void(const std::string& account, const std::string& org)> saveMarketAccount;
    };
    static constexpr int16_t kResultLoggedIn = 1;
    static constexpr int16_t kResultWithoutMarketData = -1000;
    static constexpr int16_t kLoginTypePhone = 6;
    static constexpr int16_t kLoginTypeMarket = 7;
    static constexpr std::string_view kDisclaimerKey = "kBrokerHasShowedDisclaimer";

    JQWLoginViewController(Road road, TradeLoginEnvironment environment);

    bool whichLongoIN() const { return m_phoneMode; }
    void loginButtonClicked() override;
    void touristsLoginClicked();
    void changeLoginActionClicked();
    void didLoginFailure(const std::optional<std::string>& message) override;
    std::string org() const override;
    // How many outcomes the attempts had (success or failure), for the one-outcome rule.
    int outcomes() const { return m_outcomes; }

protected:
    void viewDidLoad() override;
    bool convertsRegionNames() const override;
    std::string offlineFormat() const override { return "%1%2"; }
    void configAccepted(const std::shared_ptr<JQWTradeConfig>& config) override;
    void tradeLoginSucceeded(const std::string& phone, const std::string& password) override;
    void hideOverlay() override;

private:
    void chooseServer(const std::string& account, const std::string& password);
    void loginMarket(const std::string& phone, const std::string& password);
    void loginByOnlyVEZ(const std::string& account, const std::string& password);
    void didDownloadAllFiles(bool success);
    void marketLoggedIn(std::function<void(bool)> then);
    void showDisclaimerOnce();

    Road m_road;
    bool m_phoneMode = true;
    int m_outcomes = 0;
};

// The trade-only login panel of broker JQW, run modally by the trading screens through runModelForOrg.
class JQWTradeLoginViewController : public JQWLoginControllerBase {
public:
    static constexpr std::string_view kUserInfoInfo = "info";

    JQWTradeLoginViewController(std::string org, TradeLoginEnvironment environment);

    // Shows the panel and returns when it has closed: 0 closed, else a login into the environment's registry.
    static int runModelForOrg(const TradeLoginEnvironment& environment, const std::string& org);

    void loginButtonClicked() override;
    void didLoginFailure(const std::optional<std::string>& message) override;
    std::string org() const override { return m_org; }
    void successLogin();
    bool windowShouldClose();
    Panel* panel() const { return m_panel; }

protected:
    void viewDidLoad() override;
    bool keepsPickerEnabledWhileLoading() const override { return true; }
    std::string offlineFormat() const override { return "%1：%2"; }
    void tradeLoginSucceeded(const std::string& phone, const std::string& password) override;

private:
    std::string m_org;
    Panel* m_panel = nullptr;
};

}  // namespace kq
