#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

#include "platform/NotificationCenter.h"
#include "ui/controls/ElidedLabel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QMenu;

namespace kq {

class AppSetting;
class AppUser;
class KQBrokerDifferencePresenter;

class JQWTradeConfig;
class KQMyCheckBox;
class KQMyTextField;
class KQSavedAccountStore;
class NSLoginTextField;
class NSTrackingButton;
class StockMasterFile;
class NSloginSecureTextField;
class ServerHost;
class XQButton;

// The login window's form for one brokerage (the user's organisation): logo and name, the account with its
// saved accounts, the password, the remember box, the broker's trading sites, the login, mode, visitor and
// switch-broker buttons, the forgotten-password link, the contact text and the loading overlay over the lower
// part. It finds its sites itself (the trade configuration, or the trade-mode file of the simulated-trading
// organisation) and chooses the first; it never logs in: its controller reads the fields and drives the
// overlay. Main thread only.
class BrokerLoginView : public QWidget {
public:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 470;
    // The site button's tag: no list asked for yet, a list loaded, loading failed (a click retries).
    static constexpr int kSitesNone = 0;
    static constexpr int kSitesLoaded = 100;
    static constexpr int kSitesFailed = 101;
    static constexpr int kOverlayTop = 192;
    static inline const QColor kAccentBlue{48, 143, 255};
    // Saved-account kinds of the two modes.
    static constexpr int32_t kTypeMarketData = 0;
    static constexpr int32_t kTypeTrade = 1;
    // The trade-mode file's security-master counter for which the broker's own master was last fetched.
    static constexpr std::string_view kStockMasterTimesKey = "STOCK_MASTER";

    // `brokerMaster`: the list of instruments the form loads when its broker has one of its own. The form
    // names the broker of `user`'s organisation, files the broker's configuration in `user` and speaks the
    // language of `setting`; both outlive it.
    BrokerLoginView(KQSavedAccountStore* accounts, std::shared_ptr<StockMasterFile> brokerMaster,
                    AppUser& user, const AppSetting& setting, QWidget* parent = nullptr);
    ~BrokerLoginView() override;

    // The form's elements the controller drives.
    NSLoginTextField* userNameTextField() const { return m_accountField; }
    NSloginSecureTextField* passwordTextField() const { return m_passwordField; }
    KQMyCheckBox* remindPasswordButton() const { return m_remember; }
    bool getRemindPassword() const;
    void setRemindPassword(bool remember);
    XQButton* loginButton() const { return m_loginButton; }
    NSTrackingButton* changeLoginAction() const { return m_modeButton; }
    NSTrackingButton* touristsLogin() const { return m_visitorButton; }
    XQButton* changeToOtherBrokerButton() const { return m_brokerButton; }
    NSTrackingButton* changeSiteAction() const { return m_siteButton; }
    NSTrackingButton* forgetPassword() const { return m_forgetButton; }
    // The broker's name under its logo: cut at its end where the window is too narrow, whole in its tooltip.
    ElidedLabel* nameTextField() const { return m_nameLabel; }
    QLabel* infoLabel() const { return m_infoLabel; }
    QWidget* loadingView() const { return m_loadingView; }
    QLabel* loadingTitleTextField() const { return m_loadingTitle; }
    QLabel* loadingPromptTextField() const { return m_loadingPrompt; }
    QLabel* loadingDressproTextField() const { return m_loadingPercent; }
    // Return in a field or on the form: the login button's action, unless a login runs.
    void setLoginAction(std::function<void()> action) { m_loginAction = std::move(action); }
    // Runs each time the broker's trade configuration has been fetched and kept.
    void setConfigurationAction(std::function<void()> action) { m_configurationAction = std::move(action); }

    // The two modes' look: placeholders, remember label, site button, visitor button and mode title.
    void setTradeMode(bool trade);
    // The saved accounts of a login kind under the account field; the newest fills it.
    void changeLoginAction(bool trade);
    void addAccounts(int32_t type);
    const QStringList& savedAccounts() const { return m_saved; }

    // Loading overlay.
    void showloadingView(const QString& title);
    void updateTips(const QString& prompt, float fraction);
    void hidddenLoadingView();
    bool isLoadingShown() const;
    void showErrorPrompt(const QString& message);

    // The broker-dependent parts again, for the organisation the user now has.
    void reloadView();
    void loadBrokerInfo();
    void forgetPasswordAction();

    // Sites.
    void requestConfigFromServer();
    void addBrokerItemZhandian();
    // Takes a loaded list: the usable sites in their order; none usable counts as a failed load and keeps the
    // list before it.
    bool setSites(const std::vector<std::shared_ptr<ServerHost>>& servers);
    void setBrokerZhandian();
    void changeSiteActionClicked();
    void itemAction(int index);
    int siteTag() const { return m_siteTag; }
    QString siteTitle() const;
    QMenu* customMenu() const { return m_customMenu; }
    const std::vector<std::shared_ptr<ServerHost>>& mServersArray() const { return m_servers; }
    const std::shared_ptr<ServerHost>& mServerHosty() const { return m_chosen; }
    // A site the trade login can reach: a host and a port of 1 to 65535.
    static bool isUsableSite(const ServerHost* site);

    // The broker's own security master, for the one broker that keeps one: fetched again when the
    // trade-mode file's counter moved on or the file is gone, then loaded. It outlives the form, which the
    // login may close before the files are in.
    void requestStockBaseFromini();
    // Runs on the main thread each time that step ends (loaded, or given up), while the form lives.
    void setStockMasterAction(std::function<void()> action) { m_stockMasterAction = std::move(action); }
    // The browser and panels of the help and forgotten-password links; the headless ones until given.
    void setPresenter(std::shared_ptr<KQBrokerDifferencePresenter> presenter) {
        m_presenter = std::move(presenter);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void layoutSubViews();
    // Lays the form out with the account field at `accountTop`; answers how many points the contact text
    // lacks at the foot (0 or less when it fits).
    int layoutFrom(int accountTop);
    void setLogo();
    void askDirectoryForEnglishName(const std::string& name);
    void startSiteList();
    void setSiteState(int tag, const QString& title);
    void loadFailed();
    void insertNewline();
    std::string org() const;

    AppUser& m_user;
    const AppSetting& m_setting;
    KQSavedAccountStore* m_accounts;
    std::shared_ptr<StockMasterFile> m_brokerMaster;
    QLabel* m_logo = nullptr;
    ElidedLabel* m_nameLabel = nullptr;
    KQMyTextField* m_userNameBox = nullptr;
    NSLoginTextField* m_accountField = nullptr;
    KQMyTextField* m_passwordBox = nullptr;
    NSloginSecureTextField* m_passwordField = nullptr;
    KQMyCheckBox* m_remember = nullptr;
    XQButton* m_loginButton = nullptr;
    NSTrackingButton* m_siteButton = nullptr;
    NSTrackingButton* m_modeButton = nullptr;
    NSTrackingButton* m_visitorButton = nullptr;
    XQButton* m_brokerButton = nullptr;
    NSTrackingButton* m_forgetButton = nullptr;
    QLabel* m_infoLabel = nullptr;
    QWidget* m_loadingView = nullptr;
    QLabel* m_loadingTitle = nullptr;
    QLabel* m_loadingPrompt = nullptr;
    QLabel* m_loadingPercent = nullptr;
    QMenu* m_customMenu = nullptr;
    std::function<void()> m_loginAction;
    std::function<void()> m_configurationAction;
    std::function<void()> m_stockMasterAction;
    QStringList m_saved;
    int m_siteTag = kSitesNone;
    std::vector<std::shared_ptr<ServerHost>> m_servers;
    std::shared_ptr<ServerHost> m_chosen;
    std::shared_ptr<bool> m_alive;
    // The broker's name waits for the application's configuration, which may come after the form is shown.
    ObserverToken m_configToken;
    // In English the name is the broker directory's, which the form fetches once when it lacks it.
    ObserverToken m_directoryToken;
    bool m_directoryAsked = false;
    std::shared_ptr<KQBrokerDifferencePresenter> m_presenter;
};

}  // namespace kq
