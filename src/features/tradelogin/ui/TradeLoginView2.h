#pragma once

#include <QWidget>

#include "ui/controls/ElidedLabel.h"

#include <memory>
#include <string>
#include <vector>

class QLabel;

namespace kq {

class AppUser;
class KQBrokerDifferencePresenter;

class JQWTradeConfig;
class KQMyCheckBox;
class KQMyTextField;
class KQSuggestionWindow;
class KQlistViewController;
class NSLoginTextField;
class NSTrackingButton;
class NSloginSecureTextField;
class ServerHost;
class XQButton;

// The trade-only login form of one broker: logo and name, account and password, "记住账号", the site
// button, the login button, the forgotten-password link and the broker's contact text. It finds the
// broker's sites itself (its trade configuration, or for the simulated-trading organisation its trade-mode
// file) and chooses the first; it never logs in: its host reads the fields and drives the login button.
// Main thread only.
class TradeLoginView2 : public QWidget {
public:
    static constexpr int kWidth = 340;
    static constexpr int kHeight = 430;
    // The site button's tag: no list yet, loading failed, sites loaded.
    static constexpr int kSitesNone = 0;
    static constexpr int kSitesFailed = 100;
    static constexpr int kSitesLoaded = 101;
    static inline const QColor kAccentBlue{48, 143, 255};

    // The broker's configuration goes into `user`, which outlives the form.
    TradeLoginView2(std::string org, AppUser& user, QWidget* parent = nullptr);
    ~TradeLoginView2() override;

    const std::string& org() const { return m_org; }
    void SetlogoImageView(const std::string& org);
    void showErrorPrompt(const QString& message);
    void loadBrokerInfo();

    // Sites.
    void requestConfigFromServer();
    void addBrokerItemZhandian();
    void addItems(const QStringList& names);
    void setBrokerZhandian();
    void changeSiteActionClicked();
    void didSelectItem(int index);
    void forgetPasswordAction();
    int siteTag() const { return m_siteTag; }
    QString siteTitle() const;
    const std::vector<std::shared_ptr<ServerHost>>& mServersArray() const { return m_servers; }
    std::shared_ptr<ServerHost> mServerHosty() const { return m_chosen; }
    // Sets the sites as a load would (tests and the trading page's own lists).
    void setSites(std::vector<std::shared_ptr<ServerHost>> servers);

    KQMyTextField* userNameTextField() const { return m_userNameBox; }
    NSLoginTextField* accountField() const { return m_accountField; }
    NSloginSecureTextField* passwordTextField() const { return m_passwordField; }
    KQMyCheckBox* remindPasswordButton() const { return m_remember; }
    bool rememberAccount() const;
    XQButton* tradeloginButton() const { return m_loginButton; }
    NSTrackingButton* changeSiteAction() const { return m_siteButton; }
    NSTrackingButton* forgetPassword() const { return m_forgetButton; }
    // The broker's name under its logo: cut at its end where the panel is too narrow, whole in its tooltip.
    ElidedLabel* labelCompanyName() const { return m_nameLabel; }
    QLabel* infoLabel() const { return m_infoLabel; }
    KQSuggestionWindow* serverWindow();
    KQlistViewController* weakServerVC() const { return m_serverList; }
    // The browser and panels of the help and forgotten-password links; the headless ones until given.
    void setPresenter(std::shared_ptr<KQBrokerDifferencePresenter> presenter) {
        m_presenter = std::move(presenter);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutControls();
    void setSiteState(int tag, const QString& title);
    void customforgetTitle();

    std::string m_org;
    AppUser& m_user;
    QLabel* m_logo = nullptr;
    ElidedLabel* m_nameLabel = nullptr;
    KQMyTextField* m_userNameBox = nullptr;
    NSLoginTextField* m_accountField = nullptr;
    KQMyTextField* m_passwordBox = nullptr;
    NSloginSecureTextField* m_passwordField = nullptr;
    KQMyCheckBox* m_remember = nullptr;
    NSTrackingButton* m_siteButton = nullptr;
    XQButton* m_loginButton = nullptr;
    NSTrackingButton* m_forgetButton = nullptr;
    QLabel* m_infoLabel = nullptr;
    int m_siteTag = kSitesNone;
    std::vector<std::shared_ptr<ServerHost>> m_servers;
    std::shared_ptr<ServerHost> m_chosen;
    std::shared_ptr<JQWTradeConfig> m_config;  // the fetch in progress
    std::unique_ptr<KQSuggestionWindow> m_serverWindow;
    KQlistViewController* m_serverList = nullptr;  // owned by the window
    std::shared_ptr<bool> m_alive;
    std::shared_ptr<KQBrokerDifferencePresenter> m_presenter;
};

}  // namespace kq
