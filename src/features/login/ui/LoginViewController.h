#pragma once

#include "features/login/ui/KQLoginAccountSuggestionsTableView.h"
#include "ui/ViewController.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

class HttpLoginObject;
class KQAppAccount;
class KQSuggestionWindow;
class LoginView;

// The public edition's login screen: turns the login button (or Return) into an account or phone log-in,
// runs the market-data log-in first and, once it succeeds, starts the HTTP log-in without waiting for it and
// downloads the start-up files; then hands on to the main window. It keeps the remember-password box and the
// saved accounts in step with the form. Main thread only.
class LoginViewController : public ViewController, public KQLoginAccountSuggestionsTableViewDelegate {
public:
    static constexpr std::string_view kVerifyingTip = "正在验证通行证...";
    static constexpr std::string_view kLoginFailed = "登录失败";
    static constexpr std::string_view kDownloadFailed = "板块下载失败，请重新登录";
    static constexpr int kSuggestionHeight = 200;

    // What the screen asks of the session it runs in; every completion runs on the main queue.
    struct Road {
        // Restores the remembered market-data servers before a log-in.
        std::function<void()> willLogin;
        // The market-data log-in of the user AppUser describes: (success, message).
        std::function<void(std::function<void(bool, const std::string&)>)> marketDataLogin;
        // Downloads the start-up files: progress (text, fraction), then the outcome.
        std::function<void(std::function<void(const std::string&, float)>, std::function<void(bool)>)>
            downloadAllFiles;
        // Closes the login window and shows the main window.
        std::function<void()> showMainWindow;
    };

    LoginViewController(Road road, std::shared_ptr<HttpLoginObject> httpLogin, KQAppAccount* accounts);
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

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;

private:
    void initializeAccountTextField();
    void reloadSavedAccounts();
    void chooseServer();
    void willLogin();
    void loginByProduction();
    void didLoginSuccess();
    void didLoginFailure(const std::string& message);
    void didDownloadAllFiles(bool success);
    void remindPassword(bool remember);

    Road m_road;
    std::shared_ptr<HttpLoginObject> m_httpLogin;
    KQAppAccount* m_accounts;
    QPointer<LoginView> m_loginView;
    std::unique_ptr<KQSuggestionWindow> m_suggestionWindow;
    KQLoginAccountSuggestionsTableView* m_suggestionList = nullptr;  // owned by the suggestion window
    QStringList m_savedAccounts;
    std::string m_offeredAccount;
    bool m_loggingIn = false;
    // Completions of the log-in steps that arrive after this screen ended find it gone.
    std::shared_ptr<LoginViewController*> m_self;
};

}  // namespace kq
