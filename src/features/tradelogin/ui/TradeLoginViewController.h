#pragma once

#include "trade/link/TradeEnvironment.h"
#include "trade/link/TradeLoginNotifications.h"
#include "ui/ViewController.h"
#include "ui/controls/KQLoginAccountSuggestionsTableView.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

class KQSuggestionWindow;
class KQTradeAccountStore;
class KQTradeLogin;
class Panel;
class TradeLoginView2;

// The modal panel in which a user already inside the application logs in to one broker's trading server.
// It fills the account from the broker's saved trade accounts (never with a password), runs the trade login
// and, on success, records the broker, announces the login, keeps or forgets the account and closes.
// Main thread only.
class TradeLoginViewController : public ViewController,
                                 public KQLoginAccountSuggestionsTableViewDelegate,
                                 public std::enable_shared_from_this<TradeLoginViewController> {
public:
    static constexpr std::string_view kUserInfoInfo = "info";
    static constexpr int kSuggestionHeight = 200;

    // Shows the panel for the broker and returns when it has ended; the login opens the broker's session in
    // the environment's registry.
    static void runModelForOrg(const TradeLoginEnvironment& environment,
                               const std::optional<std::string>& org);

    // The login opens the broker's session in the environment's registry, which outlives the panel. Throws
    // std::invalid_argument when a piece of the environment is missing.
    TradeLoginViewController(std::string org, TradeLoginEnvironment environment);
    ~TradeLoginViewController() override;

    const std::string& org() const { return m_org; }
    TradeLoginView2* tradeloginView();
    Panel* panel() const { return m_panel; }
    void setPanel(Panel* panel) { m_panel = panel; }

    void loginTradeButtonClicked();
    void requestFromServer();
    void successLogin(const std::string& account);
    void didLoginFailure(const std::optional<std::string>& message);
    void initializeAccountTextField();
    void suggestionAccountAction();
    void showAccountSuggestion();
    KQSuggestionWindow* tradesuggestionWindow();
    const QStringList& savedAccounts() const { return m_saved; }

    void didSelectionChange(const QString& account) override;
    void actionFromStringValue(const QString& account, int64_t index) override;

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;

private:
    // Never null: the environment was refused without it.
    KQTradeAccountStore& store() const { return *m_environment.accounts; }
    void readSavedAccounts();
    void closePanel();

    std::string m_org;
    const TradeLoginEnvironment m_environment;
    TradeLoginView2* m_view = nullptr;  // the controller's view
    Panel* m_panel = nullptr;           // not owned
    std::unique_ptr<KQSuggestionWindow> m_suggestionWindow;
    KQLoginAccountSuggestionsTableView* m_suggestionList = nullptr;  // owned by its window
    std::shared_ptr<KQTradeLogin> m_loginObj;
    QStringList m_saved;
};

}  // namespace kq
