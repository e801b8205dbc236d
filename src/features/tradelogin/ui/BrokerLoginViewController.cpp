#include "features/tradelogin/ui/BrokerLoginViewController.h"

#include "features/tradelogin/core/KQTradeLogin.h"
#include "features/tradelogin/ui/BrokerLoginView.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/KQAppConfigReader.h"
#include "foundation/KQAppHaveRead.h"
#include "foundation/ServerHost.h"
#include "foundation/UserTradeAccountInfor.h"
#include "platform/MainQueue.h"
#include "platform/UserDefaults.h"
#include "trade/brokers/TraderTools.h"
#include "ui/LocalizedText.h"
#include "ui/OwnerTimers.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/NSloginSecureTextField.h"
#include "ui/controls/XQButton.h"

#include <QVariantAnimation>

#include <array>

namespace kq {

namespace {

constexpr std::array<int, 12> kBrokerShakeOffsets{-15, 15, -10, 10, -8, 8, -6, 6, -4, 4, -2, 2};

}  // namespace

BrokerLoginViewController::BrokerLoginViewController(Road road, Services services,
                                                     TradeLoginEnvironment tradeLogin)
    : KQBaseLoginViewController(std::move(services)),
      m_road(std::move(road)),
      m_tradeLogin(tradeLogin.require("the broker login")),
      m_user(*m_tradeLogin.user) {}

BrokerLoginViewController::~BrokerLoginViewController() = default;

std::string BrokerLoginViewController::visitorAccount() const {
    return m_user.visitorAccount();
}

std::string BrokerLoginViewController::guestPassword() {
    const auto password = AppSetting::userDefaults().stringForKey(kGuestPasswordKey);
    return password && !password->empty() ? *password : std::string(kDefaultGuestPassword);
}

bool BrokerLoginViewController::isAcceptableInput(const QString& text) {
    if (text.isEmpty() || text.size() > kMaxInputLength) {
        return false;
    }
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) {
            return false;
        }
    }
    return true;
}

std::unique_ptr<QWidget> BrokerLoginViewController::loadView() {
    auto form = std::make_unique<BrokerLoginView>(services().accounts, services().brokerMaster, m_user,
                                                  *m_tradeLogin.setting);
    form->setPresenter(m_tradeLogin.differencePanels);
    m_view = form.get();
    return form;
}

BrokerLoginView* BrokerLoginViewController::brokerLoginView() {
    view();
    return m_view;
}

void BrokerLoginViewController::viewDidLoad() {
    KQBaseLoginViewController::viewDidLoad();
    m_view->setLoginAction([this] { loginButtonClicked(); });
    m_view->loginButton()->addTarget([this] { loginButtonClicked(); });
    m_view->changeLoginAction()->addTarget([this] { changeLoginActionClicked(); });
    m_view->changeToOtherBrokerButton()->addTarget([this] { changeToOtherBrokerButtonClicked(); });
    m_view->touristsLogin()->addTarget([this] { touristsLoginClicked(); });
    getSavedAccount();
    // The notices' switch is the brokerage's configuration's: in a fresh process it comes with the form's
    // site list, and the notices are decided then.
    m_view->setConfigurationAction([this] { askNoticeOnce(); });
    if (m_user.tradeConfigForOrg(orgOfUser())) {
        askNoticeOnce();
    }
}

void BrokerLoginViewController::askNoticeOnce() {
    if (m_noticeAsked) {
        return;
    }
    m_noticeAsked = true;
    if (TraderTools::isshowNotice(orgOfUser())) {
        showNotice();
    }
}

void BrokerLoginViewController::showNotice() {
    if (!m_road.requestNotices || !m_road.showNoticePanel ||
        (m_road.noticesDeclinedToday && m_road.noticesDeclinedToday())) {
        return;
    }
    const std::string org = orgOfUser();
    m_road.requestNotices(org, [screen = QPointer<QObject>(this), this, org](bool any) {
        if (!screen || !any) {
            return;
        }
        OwnerTimers::after(kNoticeDelaySeconds, this, [this, org] { m_road.showNoticePanel(org); });
    });
}

void BrokerLoginViewController::reloadView() {
    m_tradeHeld = false;
    brokerLoginView()->reloadView();
}

void BrokerLoginViewController::getSavedAccount() {
    m_view->userNameTextField()->clear();
    m_view->passwordTextField()->clear();
    KQSavedAccountStore* store = services().accounts;
    if (!store) {
        return;
    }
    const int32_t type = m_whichLongoIN ? kAccountTrade : kAccountWithPassword;
    const std::string org = orgOfUser();
    const auto accounts = store->queryAllAccountForOrg(org, type);
    if (!accounts || accounts->empty()) {
        return;
    }
    m_view->setRemindPassword(true);
    m_view->userNameTextField()->setText(QString::fromStdString(accounts->front()));
    if (type == kAccountWithPassword) {
        if (const auto password = store->queryPasswordOfAccount(accounts->front(), org, type)) {
            m_view->passwordTextField()->setText(QString::fromStdString(*password));
        }
    }
}

// --- Clicks

void BrokerLoginViewController::loginButtonClicked() {
    if (m_view->isLoadingShown()) {
        return;
    }
    QLineEdit* account = m_view->userNameTextField();
    QLineEdit* password = m_view->passwordTextField();
    if (account->text().isEmpty()) {
        shakeAnimation(account);
        return;
    }
    if (password->text().isEmpty()) {
        shakeAnimation(password);
        return;
    }
    // Refused before any socket opens: nothing the servers could take for a name or a password.
    if (!isAcceptableInput(account->text()) || !isAcceptableInput(password->text())) {
        m_view->showErrorPrompt(localizedText(kTextInvalidInput));
        return;
    }
    willLogin();
    chooseServer(account->text().toStdString(), password->text().toStdString(), m_whichLongoIN);
}

void BrokerLoginViewController::touristsLoginClicked() {
    if (m_view->isLoadingShown()) {
        return;
    }
    willLogin();
    // The visitor has no trade account: market data alone, whatever the mode.
    chooseServer(visitorAccount(), guestPassword(), false);
}

void BrokerLoginViewController::changeToOtherBrokerButtonClicked() {
    if (!m_view->isLoadingShown()) {
        changeToOtherBroker();
    }
}

void BrokerLoginViewController::changeLoginActionClicked() {
    if (m_user.isLedrinox()) {
        if (services().changeLoginWindowToOtherWithOrg) {
            // This screen ends inside the call.
            const auto change = services().changeLoginWindowToOtherWithOrg;
            change(std::string(AppUser::kDefaultOrg));
        }
        return;
    }
    m_whichLongoIN = !m_whichLongoIN;
    m_view->setTradeMode(m_whichLongoIN);
    getSavedAccount();
    m_view->changeLoginAction(m_whichLongoIN);
}

void BrokerLoginViewController::shakeAnimation(QLineEdit* field) {
    ++m_shakes;
    m_refocus = field;
    field->clearFocus();
    QWidget* row = field->parentWidget() ? field->parentWidget() : field;
    auto* animation = new QVariantAnimation(row);
    const int home = row->x();
    animation->setDuration(kShakeMilliseconds);
    animation->setStartValue(0);
    animation->setEndValue(0);
    for (size_t i = 0; i < kBrokerShakeOffsets.size(); ++i) {
        animation->setKeyValueAt(static_cast<double>(i + 1) / (kBrokerShakeOffsets.size() + 1),
                                 kBrokerShakeOffsets[i]);
    }
    QObject::connect(animation, &QVariantAnimation::valueChanged, row,
                     [row, home](const QVariant& offset) { row->move(home + offset.toInt(), row->y()); });
    QPointer<BrokerLoginViewController> guard(this);
    QObject::connect(animation, &QVariantAnimation::finished, row, [guard, row, home] {
        row->move(home, row->y());
        if (guard && guard->m_refocus) {
            guard->m_refocus->setFocus();
        }
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// --- The log-in

void BrokerLoginViewController::chooseServer(const std::string& account, const std::string& password,
                                             bool trading) {
    m_view->showloadingView(QString::fromStdString(account));
    updateTips(LocalizedString("正在验证通行证..."), 0);
    m_account = account;
    m_password = password;
    m_attemptTrades = trading;
    if (!trading) {
        loginByOnlyVEZ(account, password);
        return;
    }
    // The trade session of a log-in whose market data failed is still logged in: only market data is retried.
    if (m_tradeHeld && m_user.currTradeOrg() == std::optional<std::string>(orgOfUser()) &&
        m_user.currTradeaccount() ==
            std::optional<std::string>(KQTradeLogin::accountAsSent(m_user, account))) {
        if (const auto record = m_user.findTradeUser(orgOfUser()); record && record->isTradeLogin()) {
            showVEZLoginWindow(account, password);
            return;
        }
    }
    m_tradeHeld = false;
    loginTrade(account, password);
}

void BrokerLoginViewController::loginTrade(const std::string& account, const std::string& password) {
    const std::shared_ptr<ServerHost>& server = m_view->mServerHosty();
    if (!server) {
        didLoginFailure(LocalizedString(KQTradeLogin::kTextNoHost));
        return;
    }
    updateTips(LocalizedString("正在登录交易账号..."), 0);
    if (!m_loginObj) {
        m_loginObj = KQTradeLogin::create(m_tradeLogin);
    }
    m_loginObj->setOrg(orgOfUser());
    QPointer<BrokerLoginViewController> guard(this);
    m_loginObj->loginTrade(
        account, password, server,
        [guard, account, password](bool success, std::optional<std::string> message, int code) {
            if (!guard) {
                return;
            }
            if (success) {
                guard->showVEZLoginWindow(account, password);
                if (guard) {
                    guard->UMLoginCollection();
                }
                return;
            }
            if (code == KQTradeLogin::kCodeShownByPanel) {
                guard->KQBaseLoginViewController::didLoginFailure({});
                guard->m_view->hidddenLoadingView();
                return;
            }
            guard->didLoginFailure(message.value_or(std::string()));
            if (code == KQTradeLogin::kCodePasswordChanged) {
                guard->m_view->passwordTextField()->clear();
                guard->m_view->passwordTextField()->setFocus();
            }
        });
}

void BrokerLoginViewController::UMLoginCollection() {
    if (m_user.trade_env() == KQAppConfigReader::kTradeEnvRelease && !m_user.isLedrinox()) {
        loadLoginStatisticsPage();
    }
}

void BrokerLoginViewController::showVEZLoginWindow(const std::string& account, const std::string& password) {
    updateTips(LocalizedString("登录交易账号成功"), 0);
    loginMarket(account, password);
}

void BrokerLoginViewController::showDisclaimerOnce() {
    const auto account = m_user.currTradeaccount();
    if (!account || account->empty()) {
        return;
    }
    const std::string tradeOrg = m_user.currTradeOrg().value_or(std::string());
    auto& read = KQAppHaveRead::defaultRead();
    const auto model = read.modelForKey(kDisclaimerKey, *account);
    if (model && model->markValue == tradeOrg && model->stringValue == "YES") {
        return;
    }
    // Written before the panel opens: a disclaimer that was opened counts as shown.
    read.saveToUserID(*account, kDisclaimerKey, std::string_view("YES"), std::string_view(tradeOrg));
    if (m_road.showDisclaimer) {
        MainQueue::shared().async([show = m_road.showDisclaimer, tradeOrg] { show(tradeOrg); });
    }
}

void BrokerLoginViewController::loginMarket(const std::string& account, const std::string& password) {
    showDisclaimerOnce();
    updateTips(LocalizedString("正在登录行情账号..."), 0);
    m_user.setLoginType(AppUser::kLoginBroker);
    m_user.setAccount(m_user.currTradeaccount().value_or(account));
    m_user.setPassword(password);
    if (!m_road.loginByOneStep) {
        marketLoginAnswered(kStateNoServer, {}, true);
        return;
    }
    QPointer<BrokerLoginViewController> guard(this);
    m_road.loginByOneStep([guard](int16_t state, const std::string& message) {
        if (guard) {
            guard->marketLoginAnswered(state, message, true);
        }
    });
}

void BrokerLoginViewController::loginByOnlyVEZ(const std::string& account, const std::string& password) {
    updateTips(LocalizedString("正在登录行情账号..."), 0);
    m_user.setLoginType(AppUser::kLoginMarketDataOnly);
    m_user.setAccount(!account.empty() && account.front() == '.' ? account.substr(1) : account);
    m_user.setPassword(password);
    if (!m_road.loginByOnlyVEZ) {
        didLoginFailure({});
        return;
    }
    QPointer<BrokerLoginViewController> guard(this);
    m_road.loginByOnlyVEZ([guard](int16_t state, const std::string& message) {
        if (guard) {
            guard->marketLoginAnswered(state, message, false);
        }
    });
}

void BrokerLoginViewController::marketLoginAnswered(int16_t state, const std::string& message, bool trading) {
    if (state == kStateLoggedIn) {
        m_tradeHeld = false;
        didLoginSuccess();
        return;
    }
    if (trading && state == kStateNoServer) {
        m_tradeHeld = false;
        loadFileSystem();
        return;
    }
    if (!trading) {
        didLoginFailure(message);
        return;
    }
    // The trade log-in stands: the user is told once, and a retry only logs in to market data.
    const bool firstTime = !m_tradeHeld;
    m_tradeHeld = true;
    const std::string shown = message.empty() ? LocalizedString("登录失败") : message;
    didLoginFailure(firstTime ? shown + "\n" + LocalizedString(kTextMarketDataFailed) : shown);
}

void BrokerLoginViewController::didDownloadAllFiles(bool success) {
    KQBaseLoginViewController::didDownloadAllFiles(success);
    m_view->hidddenLoadingView();
    if (!success) {
        m_view->showErrorPrompt(localizedText("板块下载失败，请重新登录"));
        return;
    }
    if (m_account != visitorAccount()) {
        saveAccount(m_account, m_password);
    }
    showMainWindow();
}

void BrokerLoginViewController::saveAccount(const std::string& account, const std::string& password) {
    m_user.setAccount(account);
    m_user.setPassword(password);
    remindPassword(m_view->getRemindPassword(), m_attemptTrades ? kAccountTrade : kAccountWithPassword);
}

void BrokerLoginViewController::updateTips(const std::string& text, float fraction) {
    if (m_view) {
        m_view->updateTips(QString::fromStdString(text), fraction);
    }
}

void BrokerLoginViewController::didLoginFailure(const std::string& message) {
    KQBaseLoginViewController::didLoginFailure(message);
    m_view->hidddenLoadingView();
    m_view->showErrorPrompt(message.empty() ? localizedText("登录失败") : QString::fromStdString(message));
}

}  // namespace kq
