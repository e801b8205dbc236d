/*
 * Drives a log-in from the form: a click checks the two fields, copies them into the shared user
 * object, shows the busy panel and calls the market-data step, whose success leads to the download
 * and then the main window. The steps are callbacks from Road and may be unset: without a
 * market-data step the log-in fails, without a download step it counts as downloaded. The log-in
 * flag stays set across both steps and is cleared in didDownloadAllFiles or didLoginFailure, which
 * also restore the form. The saved-account list is a copy of the store's, so a change to the store
 * is followed by a reload.
 */
#include "features/login/ui/LoginViewController.h"

#include "features/login/core/HttpLoginObject.h"
#include "features/login/core/KQAppAccount.h"
#include "features/login/ui/LoginEmbeddedPage.h"
#include "features/login/ui/LoginView.h"
#include "foundation/AppUser.h"
#include "foundation/Tools.h"
#include "http/Response.h"
#include "http/ResponseServersDomain.h"
#include "platform/Bundle.h"
#include "platform/Log.h"
#include "ui/AppSettingNotifications.h"
#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/QtOwnership.h"
#include "ui/WebPage.h"
#include "ui/controls/KQSuggestionWindow.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/NSloginSecureTextField.h"
#include "ui/controls/XQButton.h"

#include <stdexcept>

namespace kq {

namespace {

KQBaseLoginViewController::Services withStore(KQBaseLoginViewController::Services services,
                                              KQAppAccount* accounts) {
    // A store already set in the services wins; the argument only fills an empty slot. The base
    // class and m_accounts can therefore point at different stores, and this class reads and
    // writes through m_accounts.
    if (!services.accounts) {
        services.accounts = accounts;
    }
    return services;
}

}  // namespace

LoginViewController::LoginViewController(Road road, std::shared_ptr<HttpLoginObject> httpLogin,
                                         KQAppAccount* accounts)
    : LoginViewController(std::move(road), std::move(httpLogin), accounts, Services()) {}

LoginViewController::LoginViewController(Road road, std::shared_ptr<HttpLoginObject> httpLogin,
                                         KQAppAccount* accounts, Services services)
    : KQBaseLoginViewController(withStore(std::move(services), accounts)),
      m_road(std::move(road)),
      m_httpLogin(std::move(httpLogin)),
      m_accounts(accounts),
      m_signIn(std::make_shared<OutsideSignIn>(OutsideSignIn::Settings::fromUserDefaults(),
                                               ResponseServersDomain::isTestEnvironment())),
      m_self(std::make_shared<LoginViewController*>(this)) {
    // The log-in methods dereference m_road.user without checking it, so this is where a null one
    // is stopped. The throw destroys the members built so far, but the destructor body does not
    // run.
    if (!m_road.user) throw std::invalid_argument("LoginViewController needs the signed-in user");
    if (WebPage::showsPagesInPlace()) {
        // The operator's pages can log in from inside, and the providers' redirects can be caught.
        m_webPageMaker = [this] {
            // m_signIn is read when a page is made, not here, so one installed later through
            // setSignIn counts. With none, the page gets an empty list of trusted origins.
            return std::make_unique<LoginEmbeddedPage>(
                WebPage::make(), m_signIn ? m_signIn->trustedOrigins() : std::vector<std::string>());
        };
    }
}

LoginViewController::~LoginViewController() {
    closePanel();
    // The list belongs to the suggestion window, a member that is destroyed only after this body.
    // Taking the delegate back keeps the list from calling a screen that is already going away.
    if (m_suggestionList) {
        m_suggestionList->setDelegate(nullptr);
    }
}

std::unique_ptr<QWidget> LoginViewController::loadView() {
    return std::make_unique<LoginView>();
}

LoginView* LoginViewController::loginView() {
    // The cast holds because loadView makes a LoginView.
    return static_cast<LoginView*>(view());
}

void LoginViewController::viewDidLoad() {
    KQBaseLoginViewController::viewDidLoad();
    LoginView* form = loginView();
    // Must be set before initializeAccountTextField runs below, since the account methods reach
    // the form through this pointer.
    m_loginView = form;
    // The top band's picture while no advertisement is shown.
    form->setPlaceholdImage(ImageUtils::imageNamed("login_placehold"));
    form->setLoginAction([this] { loginButtonClicked(); });
    form->userNameArrowButton()->addTarget([this] { showAccountSuggestion(); });
    form->QQButton()->addTarget([this] { onQQButtonClicked(); });
    form->wechatButton()->addTarget([this] { onWechatButtonClicked(); });
    form->sinaButton()->addTarget([this] { onWeiboButtonClicked(); });
    form->facebookButton()->addTarget([this] { onFacebookButtonClicked(); });
    form->registerButton()->addTarget([this] { onRegisterButtonClicked(); });
    form->testButton()->addTarget([this] { onTestButtonClicked(); });
    form->brokerLoginButton()->addTarget([this] {
        // Ignored during a log-in, whose completions still work on this form.
        if (!m_loggingIn) {
            changeToOtherBroker();
        }
    });
    form->settingButton()->addTarget([this] { settingButtonAction(); });
    m_skinObserver = NotificationCenter::defaultCenter().addObserver(
        std::string(kChangeSkinNotification), [this](const Notification&) { changeSkinNotification(); });
    initializeAccountTextField();
}

// --- Saved accounts

void LoginViewController::reloadSavedAccounts() {
    // Clearing first means that a missing store, or a query that returns nothing, leaves an empty
    // list and not the old one.
    m_savedAccounts.clear();
    if (m_accounts) {
        const auto accounts = m_accounts->queryAllAccountForOrg(orgOfUser(), KQAppAccount::kTypePassport);
        for (const std::string& account : accounts.value_or(std::vector<std::string>{})) {
            m_savedAccounts.push_back(QString::fromStdString(account));
        }
    }
    NSLoginTextField* field = m_loginView->userNameTextField();
    field->setItems(m_savedAccounts);
    // With nothing saved there is nothing to drop down, so the arrow is hidden.
    m_loginView->userNameArrowButton()->setVisible(!m_savedAccounts.isEmpty());
}

void LoginViewController::initializeAccountTextField() {
    // Moves an account older versions remembered into the store before the list is read.
    readPassword();
    reloadSavedAccounts();
    NSLoginTextField* field = m_loginView->userNameTextField();
    field->addRAC();
    field->addTarget(this, [this](const QString& account) { selectedString(account); });
    // The first account in the store's order is offered together with its saved password. The
    // offered account counts only when the list is empty, and it fills in the name alone.
    if (!m_savedAccounts.isEmpty()) {
        field->setText(m_savedAccounts.front());
        selectedString(m_savedAccounts.front());
    } else if (!m_offeredAccount.empty()) {
        field->setText(QString::fromStdString(m_offeredAccount));
    }
}

KQSuggestionWindow* LoginViewController::suggestionWindow() {
    if (!m_suggestionWindow) {
        m_suggestionWindow = KQSuggestionWindow::windowWithSize(QSize(0, kSuggestionHeight));
        auto list = std::make_unique<KQLoginAccountSuggestionsTableView>();
        list->setDelegate(this);
        // Taken before release() gives the list to the window; it is valid only as long as that
        // window lives.
        m_suggestionList = list.get();
        m_suggestionWindow->setContentView(list.release());  // the window keeps its content
    }
    return m_suggestionWindow.get();
}

void LoginViewController::showAccountSuggestion() {
    // Has to come first: the call creates the list that the next line fills. Refilling at each
    // opening picks up accounts saved or deleted since the last one.
    KQSuggestionWindow* window = suggestionWindow();
    m_suggestionList->addItems(m_savedAccounts);
    window->showForParentTextFiled(m_loginView->userNameTextField(), m_loginView->userNameView());
}

void LoginViewController::didSelectionChange(const QString& account) {
    if (account.isEmpty()) {
        return;
    }
    m_loginView->userNameTextField()->setText(account);
    selectedString(account);
    if (m_suggestionWindow) {
        m_suggestionWindow->remove();
    }
}

void LoginViewController::actionFromStringValue(const QString& account, int64_t /*index*/) {
    deleteSavedAccount(account);
    // The drop-down stays open for further deletions until the list is empty. With two saved
    // accounts, deleting one leaves it open and deleting the other closes it.
    if (m_savedAccounts.isEmpty() && m_suggestionWindow) {
        m_suggestionWindow->remove();
    }
}

void LoginViewController::selectedString(const QString& account) {
    std::optional<std::string> password;
    if (m_accounts && !account.isEmpty()) {
        password = m_accounts->queryPasswordOfAccount(account.toStdString(), orgOfUser(), KQAppAccount::kTypePassport);
    }
    // An account without a saved password empties the field, so the password of the account chosen
    // before does not stay beside a different name.
    m_loginView->passwordTextField()->setText(password ? QString::fromStdString(*password) : QString());
}

void LoginViewController::deleteSavedAccount(const QString& account) {
    if (m_accounts) {
        m_accounts->deleteAccount(account.toStdString(), orgOfUser(), KQAppAccount::kTypePassport);
    }
    // Reads the list back from the store instead of removing the one entry, so the form shows what
    // the store really holds after the deletion.
    reloadSavedAccounts();
    if (m_suggestionList) {
        m_suggestionList->addItems(m_savedAccounts);
    }
    // With a and b saved and b in the field, deleting a leaves the form alone, while deleting b
    // clears both fields. Deleting the last account clears them whatever the name field holds.
    if (m_loginView->userNameTextField()->text() == account || m_savedAccounts.isEmpty()) {
        m_loginView->userNameTextField()->clear();
        m_loginView->passwordTextField()->clear();
    }
    if (m_savedAccounts.isEmpty()) {
        m_loginView->userNameTextField()->setItems({});
        m_loginView->userNameTextField()->setFocus();
    }
}

void LoginViewController::remindPassword(bool remember) {
    if (!m_accounts) {
        return;
    }
    const AppUser& user = *m_road.user;
    const std::string account = user.account().value_or(std::string());
    // An unticked box does more than skip saving: it also deletes what an earlier log-in stored
    // for this account.
    if (remember) {
        m_accounts->saveAccount(account, user.password(), orgOfUser(), KQAppAccount::kTypePassport);
    } else {
        m_accounts->deleteAccount(account, orgOfUser(), KQAppAccount::kTypePassport);
    }
}

// --- Log-in

void LoginViewController::loginButtonClicked() {
    LoginView* form = loginView();
    if (!form->loginButton()->isEnabled() || m_loggingIn) {
        return;
    }
    form->hidErrorPrompt();
    const QString account = form->userNameTextField()->text();
    const QString password = form->passwordTextField()->text();
    // The name is checked first, so with both fields empty the focus goes there. The user object
    // is untouched until both checks pass.
    if (account.isEmpty()) {
        form->userNameTextField()->setFocus();
        return;
    }
    if (password.isEmpty()) {
        form->passwordTextField()->setFocus();
        return;
    }
    AppUser& user = *m_road.user;
    const std::string accountText = account.toStdString();
    // The type must be set before chooseServer, because willLogin and didLoginSuccess both branch
    // on it.
    user.setLoginType(Tools::validatePhone(accountText) ? AppUser::kLoginPhone : AppUser::kLoginPassport);
    user.setAccount(accountText);
    user.setPassword(password.toStdString());
    chooseServer();
}

void LoginViewController::chooseServer() {
    // Has to precede loginByProduction, which can fail before it returns. In the other order this
    // call would bring the busy panel back and hide the error line just shown.
    willLogin();
    loginByProduction();
    deleteCookies();
}

void LoginViewController::willLogin() {
    KQBaseLoginViewController::willLogin();
    if (m_road.willLogin) {
        m_road.willLogin();
    }
    const AppUser& user = *m_road.user;
    const int16_t type = user.loginType();
    // Passport and phone log-ins are shown by account, other types by nickname; a missing name
    // becomes an empty string.
    const auto name = type == AppUser::kLoginPassport || type == AppUser::kLoginPhone ? user.account() : user.nickName();
    m_loginView->showloadingView(QString::fromStdString(name.value_or(std::string())));
    m_loginView->updateTips(localizedText(kVerifyingTip));
    m_loginView->hidErrorPrompt();
}

void LoginViewController::loginByProduction() {
    // Set before the step is called, since a completion that ran at once would clear the flag and
    // a later assignment would leave it stuck at true.
    m_loggingIn = true;
    m_loginView->loginButton()->setEnabled(false);
    if (!m_road.marketDataLogin) {
        // The empty message makes didLoginFailure show kLoginFailed.
        didLoginFailure({});
        return;
    }
    // The completion holds only a weak pointer to m_self, which expires with the screen, so a late
    // reply returns without touching it.
    std::weak_ptr<LoginViewController*> self = m_self;
    m_road.marketDataLogin([self](bool success, const std::string& message) {
        const auto alive = self.lock();
        if (!alive) {
            return;
        }
        if (success) {
            (*alive)->didLoginSuccess();
        } else {
            (*alive)->didLoginFailure(message);
        }
    });
}

void LoginViewController::didLoginSuccess() {
    // The HTTP log-in goes on behind: its outcome does not stop this one.
    if (m_httpLogin) {
        m_httpLogin->loginWithSuccessBlock(nullptr, [](std::shared_ptr<Response> reply) {
            KQ_LOG_WARN("the HTTP log-in failed: {}", reply ? reply->msg() : std::string());
        });
    }
    const int16_t type = m_road.user->loginType();
    // Runs only after the market-data log-in succeeded, so a refused password is not saved here.
    // Other login types leave the saved accounts as they are.
    if (type == AppUser::kLoginPassport || type == AppUser::kLoginPhone) {
        remindPassword(m_loginView->remindPassword());
        reloadSavedAccounts();
    }
    if (!m_road.downloadAllFiles) {
        // Nothing to download counts as success and goes straight to the main window.
        didDownloadAllFiles(true);
        return;
    }
    std::weak_ptr<LoginViewController*> self = m_self;
    m_road.downloadAllFiles(
        [self](const std::string& text, float fraction) {
            if (const auto alive = self.lock()) {
                (*alive)->m_loginView->updateTips(QString::fromStdString(text), fraction);
            }
        },
        [self](bool success) {
            if (const auto alive = self.lock()) {
                (*alive)->didDownloadAllFiles(success);
            }
        });
}

void LoginViewController::didDownloadAllFiles(bool success) {
    KQBaseLoginViewController::didDownloadAllFiles(success);
    m_loggingIn = false;
    m_loginView->loginButton()->setEnabled(true);
    m_loginView->hidddenLoadingView();
    // The form is already reset at this point. That order matters because showMainWindow closes
    // the login window, and nothing after it touches the form.
    if (success) {
        if (m_road.showMainWindow) {
            m_road.showMainWindow();
        }
    } else {
        m_loginView->showErrorPrompt(localizedText(kDownloadFailed));
    }
}

void LoginViewController::didLoginFailure(const std::string& message) {
    KQBaseLoginViewController::didLoginFailure(message);
    m_loggingIn = false;
    m_loginView->hidddenLoadingView();
    // A message from the log-in step is shown word for word; only an empty one is replaced by the
    // general text.
    m_loginView->showErrorPrompt(message.empty() ? localizedText(kLoginFailed) : QString::fromStdString(message));
    m_loginView->loginButton()->setEnabled(true);
}

}  // namespace kq
