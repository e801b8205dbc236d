#pragma once

#include "features/login/core/OutsideSignIn.h"
#include "features/login/ui/LoginWebPage.h"
#include "platform/NotificationCenter.h"
#include "ui/Popover.h"
#include "ui/controls/KQLoginAccountSuggestionsTableView.h"
#include "ui/login/KQBaseLoginViewController.h"

#include <QDialog>
#include <QPointer>
#include <QSize>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

class AppUser;
class HttpLoginObject;
class KQAppAccount;
class KQSuggestionWindow;
class LoginView;
class LoginWebView;

// The public edition's login screen: turns the login button (or Return) into an account or phone log-in,
// runs the market-data log-in first and, once it succeeds, starts the HTTP log-in without waiting for it and
// downloads the start-up files; then hands on to the main window. It keeps the remember-password box and the
// saved accounts in step with the form; "券商登录" switches the window to a brokerage's own login. Main
// thread only.
//
// The outside-account buttons, the registration and the forgot-password links open their pages in a modal web
// panel: the providers' redirect ends a sign-in, whose exchanges run off the main thread; the operator's own
// pages may log the user in through their script messages, pages of other origins may not.
class LoginViewController : public KQBaseLoginViewController,
                            public KQLoginAccountSuggestionsTableViewDelegate,
                            private LoginWebPageClient {
public:
    static constexpr std::string_view kVerifyingTip = "正在验证通行证...";
    static constexpr std::string_view kLoginFailed = "登录失败";
    static constexpr std::string_view kDownloadFailed = "板块下载失败，请重新登录";
    static constexpr int kSuggestionHeight = 200;
    static constexpr QSize kSignInPanelSize{600, 600};
    static constexpr QSize kRegisterPanelSize{560, 400};
    static constexpr std::string_view kRegisterTitle = "免费注册";
    static constexpr std::string_view kForgotPasswordTitle = "找回密码";
    // The web panel's own close button, in its top-right corner.
    static constexpr int kPanelCloseSide = 16;
    static constexpr int kPanelCloseInset = 8;
    // The error line of an outside-account icon that has no sign-in in this installation.
    static constexpr std::string_view kOutsideSignInUnavailable = "第三方登录暂未开通";
    static constexpr std::string_view kPhoneVerifyTitle = "订购凯拓汇经典版";
    using WebPageMaker = std::function<std::unique_ptr<LoginWebPage>()>;

    // What the screen asks of the session it runs in; every completion runs on the main queue.
    struct Road {
        // The signed-in user the screen fills from its form and reads back; required (std::invalid_argument),
        // and it outlives the screen.
        AppUser* user = nullptr;
        // Restores the remembered market-data servers before a log-in.
        std::function<void()> willLogin;
        // The market-data log-in of the user `user` describes: (success, message).
        std::function<void(std::function<void(bool, const std::string&)>)> marketDataLogin;
        // Downloads the start-up files: progress (text, fraction), then the outcome.
        std::function<void(std::function<void(const std::string&, float)>, std::function<void(bool)>)>
            downloadAllFiles;
        // Closes the login window and shows the main window.
        std::function<void()> showMainWindow;
    };

    // `services` are the session's steps shared by every login screen; its store defaults to `accounts`.
    LoginViewController(Road road, std::shared_ptr<HttpLoginObject> httpLogin, KQAppAccount* accounts);
    LoginViewController(Road road, std::shared_ptr<HttpLoginObject> httpLogin, KQAppAccount* accounts,
                        Services services);
    ~LoginViewController() override;

    LoginView* loginView();
    // An account the form offers when nothing is saved yet (the local test market's demo account).
    void setOfferedAccount(std::string account) { m_offeredAccount = std::move(account); }

    void loginButtonClicked();
    void selectedString(const QString& account);
    // Deletes a saved account from the list and the store.
    void deleteSavedAccount(const QString& account);
    const QStringList& savedAccounts() const { return m_savedAccounts; }

    // The saved-account drop-down under the account field.
    void showAccountSuggestion();
    KQSuggestionWindow* suggestionWindow();
    KQLoginAccountSuggestionsTableView* suggestionList() const { return m_suggestionList; }
    void didSelectionChange(const QString& account) override;
    void actionFromStringValue(const QString& account, int64_t index) override;
    bool isLoggingIn() const { return m_loggingIn; }

    // --- The web panel
    // The providers and the operator's sites; by default from the user defaults. None: no page offers itself.
    void setSignIn(std::shared_ptr<const OutsideSignIn> signIn) { m_signIn = std::move(signIn); }
    const OutsideSignIn* signIn() const { return m_signIn.get(); }
    // Makes the panel's pages. None (no page engine in this build): the panel never opens, and the
    // registration and password pages go to the desktop's browser instead.
    void setWebPageMaker(WebPageMaker maker) { m_webPageMaker = std::move(maker); }
    // The quick setup the settings button shows in a popover; `done` closes the popover. None: the button
    // does nothing.
    using QuickSetupMaker = std::function<std::unique_ptr<ViewController>(std::function<void()> done)>;
    void setQuickSetupMaker(QuickSetupMaker maker) { m_quickSetupMaker = std::move(maker); }
    void settingButtonAction();
    Popover* quickSetupPopover() const { return m_quickSetupPopover.get(); }
    void onQQButtonClicked();
    void onWechatButtonClicked();
    void onWeiboButtonClicked();
    void onFacebookButtonClicked();
    void onRegisterButtonClicked();
    void onTestButtonClicked();
    // Opens the modal panel on `url`; false when there is no page to show.
    bool showPanelWithRequestURL(const std::string& url, const QString& title, QSize size);
    void closePanel();
    QDialog* panel() const { return m_weakPanel; }
    LoginWebView* panelContent() const;
    int16_t loginType() const { return m_loginType; }
    // Ends the form's busy state and shows `text` in its error line unless it is empty.
    void showErrorMessage(const std::string& text);

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;

private:
    void initializeAccountTextField();
    void reloadSavedAccounts();
    void chooseServer();
    void willLogin() override;
    void loginByProduction();
    void didLoginSuccess() override;
    void didLoginFailure(const std::string& message) override;
    void didDownloadAllFiles(bool success) override;
    void remindPassword(bool remember);
    void startOutsideSignIn(int16_t thirdType);
    void showOperatorPage(const std::string& url, const QString& title);
    void exchangeRedirect(const OutsideSignIn::Redirect& redirect);
    void applyIdentity(const OutsideSignIn::Identity& identity);
    void deleteCookies();
    // The view, the suggestions and the quick setup's popover take the skin now in force.
    void changeSkinNotification();

    // LoginWebPageClient
    bool decidePolicyForNavigation(const std::string& url) override;
    void didReceiveScriptMessage(const std::string& name, const std::string& origin,
                                 const nlohmann::json& body) override;
    void estimatedProgressChanged(double progress) override;
    void runAlert(const std::string& message, std::function<void()> completion) override;
    void runConfirm(const std::string& message, std::function<void(bool)> completion) override;

    Road m_road;
    std::shared_ptr<HttpLoginObject> m_httpLogin;
    KQAppAccount* m_accounts;
    std::shared_ptr<const OutsideSignIn> m_signIn;
    QPointer<LoginView> m_loginView;
    std::unique_ptr<KQSuggestionWindow> m_suggestionWindow;
    KQLoginAccountSuggestionsTableView* m_suggestionList = nullptr;  // owned by the suggestion window
    QStringList m_savedAccounts;
    std::string m_offeredAccount;
    bool m_loggingIn = false;
    WebPageMaker m_webPageMaker;
    int16_t m_loginType = 0;
    QPointer<QDialog> m_weakPanel;
    // The popover goes first: it holds the quick setup's view.
    QuickSetupMaker m_quickSetupMaker;
    std::unique_ptr<ViewController> m_quickSetup;
    std::unique_ptr<Popover> m_quickSetupPopover;
    ObserverToken m_skinObserver;
    // Completions of the log-in steps that arrive after this screen ended find it gone.
    std::shared_ptr<LoginViewController*> m_self;
};

}  // namespace kq
