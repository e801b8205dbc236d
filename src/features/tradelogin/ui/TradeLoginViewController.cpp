/*
 * Runs one broker's trade login as a modal panel, from building the form to recording the result.
 * The static entry point turns away a missing broker, hands one broker to its own panel, and
 * otherwise blocks in a modal loop while the form is up. The login button leads to an input check
 * and then to an asynchronous login whose callback ends in success or failure handling. That
 * callback may arrive after the panel has closed, so m_view and m_panel are cleared when the run
 * ends and whatever the callback reaches tests them before use.
 */
#include "features/tradelogin/ui/TradeLoginViewController.h"
#include "features/tradelogin/core/jqw/JQWLoginRules.h"
#include "features/tradelogin/ui/jqw/JQWLoginControllers.h"

#include "features/tradelogin/core/KQTradeLogin.h"
#include "features/tradelogin/ui/TradeLoginView2.h"
#include "foundation/AppUserPreference.h"
#include "foundation/ServerHost.h"
#include "foundation/Tools.h"
#include "foundation/TradeSetting.h"
#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"
#include "trade/link/KQTradeAccountStore.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQMyTextField.h"
#include "ui/controls/KQSuggestionWindow.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/NSloginSecureTextField.h"
#include "ui/controls/XQButton.h"

#include <QPointer>

namespace kq {

void TradeLoginViewController::runModelForOrg(const TradeLoginEnvironment& environment,
                                              const std::optional<std::string>& org) {
    if (!org || org->empty()) {
        Tools::showAlertWithErrorMsg(LocalizedString("请先登录交易账户"), LocalizedString("提示"),
                                     LocalizedString("确定"));
        return;
    }
    if (*org == JQWLoginRules::kOrg) {
        JQWTradeLoginViewController::runModelForOrg(environment,
                                                    *org);  // the broker's own phone-number panel
        return;
    }
    // The controller has to be owned by a shared_ptr, because requestFromServer calls
    // shared_from_this, which throws on an object no shared_ptr owns.
    auto controller = std::make_shared<TradeLoginViewController>(*org, environment);
    // Declared after the controller, so it is destroyed first on return; the button handlers in
    // its content view hold a bare pointer to the controller.
    auto panel = Panel::customPanelWithStyle(Panel::kControllerPanelStyle);
    panel->closedButtonOnly(true);
    panel->hidTitled(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
    controller->setPanel(panel.get());
    QWidget* view = controller->view();
    panel->resize(view->size());
    panel->setContentView(std::unique_ptr<QWidget>(view));
    ModalLoop::run(panel.get());
    // The panel dies with this function while a pending login may keep the controller, so the
    // pointer is dropped here and closePanel then does nothing.
    controller->setPanel(nullptr);
    // The view goes with the panel; an attempt still running keeps the controller until it completes.
    controller->m_view = nullptr;
}

// The checked environment initialises a const member, so a refused one ends construction before
// store() can be reached.
TradeLoginViewController::TradeLoginViewController(std::string org, TradeLoginEnvironment environment)
    : m_org(std::move(org)), m_environment(environment.require("the trade login panel")) {}

TradeLoginViewController::~TradeLoginViewController() {
    // The list is set only once the suggestion window has been built. It is still alive here,
    // since the window is a member destroyed after this body, so it must stop pointing at this
    // controller first.
    if (m_suggestionList) {
        m_suggestionList->setDelegate(nullptr);
    }
}

// Ownership of the form goes to the caller; m_view stays a plain pointer to it and is what the
// rest of the class works through.
std::unique_ptr<QWidget> TradeLoginViewController::loadView() {
    auto form = std::make_unique<TradeLoginView2>(m_org, *m_environment.user);
    form->setPresenter(m_environment.differencePanels);
    m_view = form.get();
    return form;
}

TradeLoginView2* TradeLoginViewController::tradeloginView() {
    // Called for its side effect: building the view runs loadView, which sets m_view.
    view();
    return m_view;
}

void TradeLoginViewController::viewDidLoad() {
    m_view->setAutoFillBackground(true);
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("main-windowBG"));
    m_view->setPalette(palette);
    m_view->tradeloginButton()->addTarget([this] { loginTradeButtonClicked(); });
    initializeAccountTextField();
}

// Rebuilds the list from the store in the store's order. Clearing first lets a deleted account
// drop out, and the first entry is the one initializeAccountTextField fills in.
void TradeLoginViewController::readSavedAccounts() {
    m_saved.clear();
    for (const auto& account : store().accountsForOrg(m_org)) {
        m_saved << QString::fromStdString(account);
    }
}

void TradeLoginViewController::initializeAccountTextField() {
    readSavedAccounts();
    // The result is ignored, but the call must come before addItems because it creates
    // m_suggestionList.
    tradesuggestionWindow();
    m_suggestionList->addItems(m_saved);
    auto* arrow = m_view->userNameTextField()->rightButton();
    arrow->setVisible(!m_saved.isEmpty());
    arrow->addTarget([this] { suggestionAccountAction(); });
    if (!m_saved.isEmpty()) {
        m_view->accountField()->setText(m_saved.front());
    }
    m_view->SetlogoImageView(m_org);
}

// Builds the window and its list on the first call and returns the same window afterwards. The
// plain list pointer is taken before release() gives the list away.
KQSuggestionWindow* TradeLoginViewController::tradesuggestionWindow() {
    if (!m_suggestionWindow) {
        m_suggestionWindow = KQSuggestionWindow::windowWithSize(QSize(0, kSuggestionHeight));
        auto list = std::make_unique<KQLoginAccountSuggestionsTableView>();
        list->setDelegate(this);
        m_suggestionList = list.get();
        m_suggestionWindow->setContentView(list.release());  // the window keeps its content
    }
    return m_suggestionWindow.get();
}

void TradeLoginViewController::suggestionAccountAction() {
    showAccountSuggestion();
}

void TradeLoginViewController::showAccountSuggestion() {
    tradesuggestionWindow()->showForParentTextFiled(m_view->accountField(), m_view->userNameTextField());
}

void TradeLoginViewController::didSelectionChange(const QString& account) {
    // An empty selection leaves both the typed account and the open list as they are.
    if (account.isEmpty()) {
        return;
    }
    m_view->accountField()->setText(account);
    tradesuggestionWindow()->remove();
}

// Deletes one saved account and reads the list again. While others remain, the field and the
// window are left alone; when the last one goes, the arrow is hidden, the field is emptied, the
// list is closed and the focus returns to the field for typing.
void TradeLoginViewController::actionFromStringValue(const QString& account, int64_t /*index*/) {
    store().deleteAccount(account.toStdString(), m_org);
    readSavedAccounts();
    if (m_saved.isEmpty()) {
        m_view->userNameTextField()->rightButton()->hide();
        m_view->accountField()->clear();
        tradesuggestionWindow()->remove();
        m_view->accountField()->setFocus();
    }
}

void TradeLoginViewController::loginTradeButtonClicked() {
    requestFromServer();
}

void TradeLoginViewController::requestFromServer() {
    // The login button's enabled state doubles as the mark of a running attempt: it goes off below
    // and comes back in the callback, so a second call in between returns here.
    if (!m_view || !m_view->tradeloginButton()->isEnabled()) {
        return;
    }
    const std::string account = m_view->accountField()->text().toStdString();
    const std::string password = m_view->passwordTextField()->text().toStdString();
    const auto site = m_view->mServerHosty();
    // Only the first problem is reported, in the order account, password, site. With all three
    // missing the user sees the account prompt alone.
    std::optional<std::string_view> refusal;
    if (account.empty()) {
        refusal = "请输入账户";
    } else if (password.empty()) {
        refusal = "请输入密码";
    } else if (!site) {
        refusal = "没有找到合适服务器";
    }
    if (refusal) {
        m_view->showErrorPrompt(QString::fromStdString(LocalizedString(*refusal)));
        return;
    }
    m_view->tradeloginButton()->setEnabled(false);
    // Created on the first attempt and used again for retries; the broker is set before each one.
    if (!m_loginObj) {
        m_loginObj = KQTradeLogin::create(m_environment);
    }
    m_loginObj->setOrg(m_org);
    // The attempt keeps the controller: a panel closed meanwhile still records a login that succeeds.
    m_loginObj->loginTrade(
        account, password, site,
        [self = shared_from_this(), account](bool success, std::optional<std::string> message, int code) {
            // The button comes back before the result is examined, so success, failure and the
            // two-factor case all leave the form usable if it still exists.
            if (self->m_view) {
                self->m_view->tradeloginButton()->setEnabled(true);
            }
            if (success) {
                // Passes on the account that was sent, not the field's present text, which may
                // have been edited or be gone by now.
                self->successLogin(account);
                return;
            }
            if (code == KQTradeLogin::kCodeShownByPanel) {
                return;  // the two-factor panel has told the user
            }
            self->didLoginFailure(message);
            if (code == KQTradeLogin::kCodePasswordChanged && self->m_view) {
                self->m_view->passwordTextField()->clear();
                self->m_view->passwordTextField()->setFocus();
            }
        });
}

// A missing or an empty message becomes the general failure text. Once the form is gone the
// message is dropped.
void TradeLoginViewController::didLoginFailure(const std::optional<std::string>& message) {
    const std::string text = message && !message->empty() ? *message : LocalizedString("登录失败");
    if (m_view) {
        m_view->showErrorPrompt(QString::fromStdString(text));
    }
}

void TradeLoginViewController::successLogin(const std::string& account) {
    // The broker list is per user: without a signed-in user there is none to record it in.
    if (const auto preference = AppUserPreference::defaultPreference()) {
        if (const auto setting = preference->tradeSetting()) {
            setting->addBrokerWithOrg(m_org);
        }
    }
    NotificationCenter::defaultCenter().post(std::string(kNotificationTradeLoginSuccess), this,
                                             {{std::string(kUserInfoInfo), m_org}});
    // Trade accounts are remembered without their password, whatever the form held.
    const bool remember = m_view ? m_view->rememberAccount() : true;
    // With the form already gone the choice can't be read, so the account is kept. An unticked box
    // also removes an account saved by an earlier login.
    if (remember) {
        store().saveAccount(account, m_org);
    } else {
        store().deleteAccount(account, m_org);
    }
    closePanel();
}

void TradeLoginViewController::closePanel() {
    // A login that succeeds after the run has ended finds m_panel null here, so it neither stops a
    // modal loop that belongs to another panel nor touches a destroyed one.
    if (m_panel) {
        ModalLoop::stop(1);
        m_panel->close();
    }
}

}  // namespace kq
