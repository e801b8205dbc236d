#include "features/tradelogin/ui/jqw/JQWLoginControllers.h"

#include "features/tradelogin/core/KQTradeLogin.h"
#include "features/tradelogin/core/jqw/JQWAreaList.h"
#include "features/tradelogin/core/jqw/JQWLoginRules.h"
#include "features/tradelogin/ui/jqw/JQWInputs.h"
#include "features/tradelogin/ui/jqw/JQWLoginView.h"
#include "features/tradelogin/ui/jqw/JQWPopUpButton.h"
#include "features/tradelogin/ui/jqw/JQWRegisterViewController.h"
#include "features/tradelogin/ui/jqw/JQWServerPickUpView.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "foundation/JQWTradeConfig.h"
#include "foundation/KQAppHaveRead.h"
#include "foundation/OBCConvertor.h"
#include "foundation/ServerHost.h"
#include "foundation/Tools.h"
#include "foundation/TradeSetting.h"
#include "platform/Bundle.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "trade/brokers/TraderTools.h"
#include "trade/link/KQTradeAccountStore.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/ThemeColors.h"
#include "ui/brokers/TraderToolsIcons.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"
#include "ui/controls/XQWithLoadingButton.h"

#include <QLabel>
#include <QVariantAnimation>

#include <array>

namespace kq {
namespace {

constexpr std::array<int, 12> kJQWShakeOffsets{-15, 15, -10, 10, -8, 8, -6, 6, -4, 4, -2, 2};

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

std::string rowText(const QWidget* row) {
    return static_cast<const JQWInputRow*>(row)->stringValue().toStdString();
}

}  // namespace

// ---- shared ----

JQWLoginControllerBase::~JQWLoginControllerBase() = default;

JQWLoginView* JQWLoginControllerBase::loginView() {
    view();
    return m_view;
}

std::unique_ptr<QWidget> JQWLoginControllerBase::loadView() {
    auto form = std::make_unique<JQWLoginView>(m_user, m_setting);
    m_view = form.get();
    return form;
}

void JQWLoginControllerBase::viewDidLoad() {
    setUpForm();
}

void JQWLoginControllerBase::viewDidAppear() {
    m_view->inputPhoneTextView()->textField()->end(false);
}

void JQWLoginControllerBase::setUpForm() {
    m_view->setAutoFillBackground(true);
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    m_view->setPalette(palette);
    TraderToolsIcons::brokerIconForOrg(std::string(JQWLoginRules::kOrg), m_view->logoImageView());
    m_view->inputPhoneTextView()->setPlaceholdString(localizedText("请输入手机号码"));
    m_view->passwordTextView()->setPlaceholdString(localizedText("JQW_Password_Tips"));
    m_view->passwordTextView()->setTitle(localizedText("登录密码"));
    m_view->loginButton()->addTarget([this] { loginButtonClicked(); });
    m_view->loginTypeButton()->addTarget([this] { forgetPasswordAction(); });
    m_view->serverPickUpView()->addTarget([this](JQWServerPickUpView*) { changeBrokerZhandian(); });
}

void JQWLoginControllerBase::requestConfigFromServer() {
    auto* picker = m_view->serverPickUpView();
    if (!keepsPickerEnabledWhileLoading()) {
        picker->setEnabled(false);
    }
    m_requesting = true;
    auto config = std::make_shared<JQWTradeConfig>();
    QPointer<JQWLoginControllerBase> guard(this);
    const std::string organisation = org();
    config->requestSiteFromServerForOrg(organisation, [guard, config, organisation](bool accepted) {
        if (!guard || !guard->m_view) {
            return;
        }
        auto* self = guard.data();
        auto* form = self->m_view;
        self->m_requesting = false;
        form->serverPickUpView()->setEnabled(true);
        if (!accepted) {
            form->imageView()->setToolTip(localizedText("交易服务器配置加载失败，将影响交易登录"));
            form->imageView()->show();
            form->serverPickUpView()->setTitle(localizedText("更新站点"));
            Tools::showAlertWithErrorMsg(LocalizedString("请求配置文件失败！"), LocalizedString("提示"),
                                         std::nullopt);
            return;
        }
        form->imageView()->hide();
        if (config->permission() && config->permission()->offline()) {
            self->m_user.setTradeConfigForOrg(config, organisation);
            const auto company = TraderTools::companyInfoForOrg(organisation);
            const QString line = company && company->size() >= 2 ? qs((*company)[1]) : QString();
            const QString message =
                qs(self->offlineFormat()).arg(localizedText("该券商交易已被下架，不再提供支持！"), line);
            Tools::showAlertWithErrorMsg(message.toStdString(), LocalizedString("提示"), std::nullopt);
            return;
        }
        self->m_servers = config->CMS_Servers();
        QStringList names;
        for (const auto& site : self->m_servers) {
            names << qs(site->serverName());
        }
        form->serverPickUpView()->addItems(names);
        self->setDefaultBrokerZhandian();
        if (const auto table = self->m_setting.lanTable()) {
            const auto& tips = config->PasswordTips();
            if (tips.is_object() && tips.contains(*table) && tips[*table].is_object() &&
                tips[*table].contains("loginPass") && tips[*table]["loginPass"].is_string()) {
                const auto tip = tips[*table]["loginPass"].get<std::string>();
                if (!tip.empty()) {
                    form->passwordTextView()->setPlaceholdString(qs(tip));
                }
            }
        }
        self->configAccepted(config);
        self->m_user.setTradeConfigForOrg(config, organisation);
    });
}

void JQWLoginControllerBase::setDefaultBrokerZhandian() {
    if (m_servers.empty()) {
        return;
    }
    m_server = m_servers.front();
    m_view->serverPickUpView()->selectAtIndex(0);
}

void JQWLoginControllerBase::changeBrokerZhandian() {
    auto* picker = m_view->serverPickUpView();
    if (picker->failureAction()) {
        requestConfigFromServer();
        return;
    }
    const int64_t index = picker->selectedIndex();
    if (JQWLoginRules::isSiteIndex(index, m_servers.size())) {
        m_server = m_servers[static_cast<size_t>(index)];
    }
}

void JQWLoginControllerBase::readRegionCode() {
    const auto resource = JQWAreaList::readResource();
    if (!resource) {
        return;
    }
    std::function<std::string(const std::string&)> convert;
    if (convertsRegionNames()) {
        convert = [](const std::string& name) { return OBCConvertor::getInstance().s2t(name); };
    }
    auto rows =
        JQWAreaList::build(*resource, convert, [](std::string_view key) { return LocalizedString(key); });
    auto* picker = m_view->inputPhoneTextView()->popUpButton();
    picker->setItems(std::move(rows));
    picker->selectItemAtIndex(JQWAreaList::kFirstCommonIndex);
}

void JQWLoginControllerBase::readAccount() {
    auto* phone = m_view->inputPhoneTextView();
    phone->setStringValue(QString());
    m_view->passwordTextView()->setStringValue(QString());
    const auto saved = m_environment.accounts->accountsForOrg(org());
    if (saved.empty()) {
        return;
    }
    const auto account = JQWLoginRules::parseSavedAccount(saved.front());
    if (account.zoneCode) {
        selectRegionWithZoneCode(*account.zoneCode);
    }
    phone->setStringValue(qs(account.number));
}

void JQWLoginControllerBase::selectRegionWithZoneCode(const std::string& zoneCode) {
    auto* picker = m_view->inputPhoneTextView()->popUpButton();
    if (const auto index = JQWAreaList::indexOfZoneCode(picker->items(), zoneCode)) {
        picker->selectItemAtIndex(*index);
    }
}

std::string JQWLoginControllerBase::savedAccountText() const {
    const auto* phone = m_view->inputPhoneTextView();
    const auto* region = phone->currentRegionModel();
    return JQWLoginRules::savedAccountText(region ? region->zoneCode : std::string(),
                                           phone->stringValue().toStdString());
}

void JQWLoginControllerBase::shakeAnimation(QWidget* row, QWidget* field) {
    ++m_shakes;
    m_currentTextField = field;
    field->clearFocus();
    auto* animation = new QVariantAnimation(row);
    const int home = row->x();
    animation->setDuration(kShakeMilliseconds);
    animation->setStartValue(0);
    animation->setEndValue(0);
    for (size_t i = 0; i < kJQWShakeOffsets.size(); ++i) {
        animation->setKeyValueAt(static_cast<double>(i + 1) / (kJQWShakeOffsets.size() + 1),
                                 kJQWShakeOffsets[i]);
    }
    QObject::connect(animation, &QVariantAnimation::valueChanged, row,
                     [row, home](const QVariant& offset) { row->move(home + offset.toInt(), row->y()); });
    QPointer<JQWLoginControllerBase> guard(this);
    QObject::connect(animation, &QVariantAnimation::finished, row, [guard, row, home] {
        row->move(home, row->y());
        if (guard && guard->m_currentTextField) {
            guard->m_currentTextField->setFocus();
        }
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void JQWLoginControllerBase::loginTrade(const std::string& phone, const std::string& password) {
    if (!m_server) {
        didLoginFailure(LocalizedString("没有找到交易服务器"));
        hideOverlay();
        return;
    }
    const std::string saved = savedAccountText();
    KQTradeLoginInfo info;
    info.org = org();
    info.strAccount = phone;
    info.strpassword = password;
    info.host = m_server;
    info.phone_code = phone;
    info.area_code = m_view->inputPhoneTextView()->currentRegionCode().value_or("");
    if (!m_loginObj) {
        m_loginObj = KQTradeLogin::create(m_environment);
    }
    m_loginObj->setOrg(org());
    m_view->loginButton()->startLoading();
    QPointer<JQWLoginControllerBase> guard(this);
    m_savedAccount = saved;
    m_loginObj->loginTradeWithInfo(
        info, [guard, phone, password](bool success, std::optional<std::string> message, int code) {
            if (!guard || !guard->m_view) {
                return;
            }
            guard->m_view->loginButton()->stopLoading();
            if (success) {
                guard->tradeLoginSucceeded(phone, password);
                return;
            }
            guard->didLoginFailure(message);
            if (code == KQTradeLogin::kCodePasswordChanged && guard && guard->m_view) {
                auto* field = guard->m_view->passwordTextView()->textField();
                field->clear();
                field->setFocus();
            }
        });
}

void JQWLoginControllerBase::forgetPasswordAction() {
    if (!m_view->loginButton()->isEnabled() || m_view->isLoadingShown()) {
        return;  // a login is running
    }
    auto* phone = m_view->inputPhoneTextView();
    JQWRegisterViewController::runModal(org(), m_server, m_user, m_setting, phone->popUpButton()->items(),
                                        phone->popUpButton()->selectedIndex(), phone->stringValue());
}

// ---- the application login ----

JQWLoginViewController::JQWLoginViewController(Road road, TradeLoginEnvironment environment)
    : JQWLoginControllerBase(std::move(environment)), m_road(std::move(road)) {}

std::string JQWLoginViewController::org() const {
    const auto organisation = m_user.org();
    return organisation && !organisation->empty() ? *organisation : std::string(JQWLoginRules::kOrg);
}

bool JQWLoginViewController::convertsRegionNames() const {
    return m_setting.lang() == 2;
}

void JQWLoginViewController::viewDidLoad() {
    JQWLoginControllerBase::viewDidLoad();
    m_view->changeLoginAction()->addTarget([this] { changeLoginActionClicked(); });
    m_view->touristsLogin()->addTarget([this] { touristsLoginClicked(); });
    requestConfigFromServer();
    readRegionCode();
    readAccount();
}

void JQWLoginViewController::configAccepted(const std::shared_ptr<JQWTradeConfig>& /*config*/) {
    // The version check of a broker's own edition belongs to the application's updater, which runs at start.
}

void JQWLoginViewController::loginButtonClicked() {
    const auto empty = JQWLoginRules::firstEmptyField(m_phoneMode, rowText(m_view->inputPhoneTextView()),
                                                      rowText(m_view->inputVEZAcTextView()),
                                                      rowText(m_view->passwordTextView()));
    if (empty) {
        JQWInputRow* row = m_view->passwordTextView();
        if (*empty == JQWLoginRules::Field::Phone) {
            row = m_view->inputPhoneTextView();
        } else if (*empty == JQWLoginRules::Field::MarketAccount) {
            row = m_view->inputVEZAcTextView();
        }
        shakeAnimation(row, row->textField());
        return;
    }
    if (m_road.willLogin) {
        m_road.willLogin();
    }
    const std::string account =
        m_phoneMode ? rowText(m_view->inputPhoneTextView()) : rowText(m_view->inputVEZAcTextView());
    chooseServer(account, rowText(m_view->passwordTextView()));
}

void JQWLoginViewController::touristsLoginClicked() {
    const auto visitor = JQWLoginRules::visitor();
    chooseServer(visitor.account, visitor.password);
}

void JQWLoginViewController::changeLoginActionClicked() {
    m_phoneMode = !m_phoneMode;
    m_view->inputVEZAcTextView()->setVisible(!m_phoneMode);
    m_view->inputPhoneTextView()->setVisible(m_phoneMode);
    m_view->changeLoginAction(m_phoneMode);
    m_view->inputVEZAcTextView()->setStringValue(QString());
    m_view->passwordTextView()->setStringValue(QString());
}

void JQWLoginViewController::chooseServer(const std::string& account, const std::string& password) {
    m_view->showloadingView(qs(account));
    m_view->updateTips(localizedText("正在验证通行证..."), 0);
    if (m_phoneMode) {
        m_view->updateTips(localizedText("正在登录交易账号..."), 0);
        loginTrade(account, password);
    } else {
        loginByOnlyVEZ(account, password);
    }
}

void JQWLoginViewController::hideOverlay() {
    m_view->hidddenLoadingView();
}

void JQWLoginViewController::didLoginFailure(const std::optional<std::string>& message) {
    ++m_outcomes;
    m_user.clean();
    hideOverlay();
    m_view->showErrorPrompt(message && !message->empty() ? qs(*message) : localizedText("登录失败"));
}

void JQWLoginViewController::tradeLoginSucceeded(const std::string& phone, const std::string& password) {
    m_view->updateTips(localizedText("登录交易账号成功"), 0);
    loginMarket(phone, password);
}

void JQWLoginViewController::showDisclaimerOnce() {
    const auto account = m_user.currTradeaccount();
    if (!account || account->empty()) {
        return;
    }
    const std::string tradeOrg = m_user.currTradeOrg().value_or("");
    auto& read = KQAppHaveRead::defaultRead();
    const auto model = read.modelForKey(kDisclaimerKey, *account);
    if (model && model->markValue == tradeOrg && model->stringValue == "YES") {
        return;
    }
    read.saveToUserID(*account, kDisclaimerKey, std::string_view("YES"), std::string_view(tradeOrg));
    if (m_road.showDisclaimer) {
        MainQueue::shared().async([show = m_road.showDisclaimer, tradeOrg] { show(tradeOrg); });
    }
}

void JQWLoginViewController::loginMarket(const std::string& phone, const std::string& password) {
    showDisclaimerOnce();
    m_view->updateTips(localizedText("正在登录行情账号..."), 0);
    m_user.setLoginType(kLoginTypePhone);
    m_user.setAccount(phone);
    m_user.setPassword(password);
    if (!m_road.loginByOneStep) {
        didLoginFailure(std::nullopt);
        return;
    }
    QPointer<JQWLoginViewController> guard(this);
    m_road.loginByOneStep([guard](int16_t result, const std::string& message) {
        if (!guard) {
            return;
        }
        if (result == kResultLoggedIn) {
            guard->marketLoggedIn([guard](bool ok) {
                if (guard) {
                    guard->didDownloadAllFiles(ok);
                }
            });
        } else if (result == kResultWithoutMarketData && guard->m_road.loadFileSystem) {
            guard->m_road.loadFileSystem([guard](bool ok) {
                if (guard) {
                    guard->didDownloadAllFiles(ok);
                }
            });
        } else {
            guard->didLoginFailure(message);
        }
    });
}

void JQWLoginViewController::loginByOnlyVEZ(const std::string& account, const std::string& password) {
    m_view->updateTips(localizedText("正在登录行情账号..."), 0);
    const std::string sent = JQWLoginRules::marketAccountAsSent(account, org(), m_user.isLedrinox());
    m_user.setLoginType(kLoginTypeMarket);
    m_user.setAccount(sent);
    m_user.setPassword(password);
    if (!m_road.loginByOnlyVEZ) {
        didLoginFailure(std::nullopt);
        return;
    }
    QPointer<JQWLoginViewController> guard(this);
    m_road.loginByOnlyVEZ([guard, sent](int16_t result, const std::string& message) {
        if (!guard) {
            return;
        }
        if (result != kResultLoggedIn) {
            guard->didLoginFailure(message);
            return;
        }
        // The account only: a password is never stored.
        if (guard->m_road.saveMarketAccount) {
            guard->m_road.saveMarketAccount(sent, guard->org());
        }
        guard->marketLoggedIn([guard](bool ok) {
            if (guard) {
                guard->didDownloadAllFiles(ok);
            }
        });
    });
}

void JQWLoginViewController::marketLoggedIn(std::function<void(bool)> then) {
    if (!m_road.didLoginSuccess) {
        then(true);
        return;
    }
    QPointer<JQWLoginViewController> guard(this);
    m_road.didLoginSuccess(
        [guard](const std::string& tip, float fraction) {
            if (guard && guard->m_view) {
                guard->m_view->updateTips(qs(tip), fraction);
            }
        },
        std::move(then));
}

void JQWLoginViewController::didDownloadAllFiles(bool success) {
    ++m_outcomes;
    hideOverlay();
    if (!success) {
        m_view->showErrorPrompt(localizedText("板块下载失败，请重新登录"));
        return;
    }
    // A market-data-only login leaves the hidden phone field alone: only a phone login is remembered.
    if (m_phoneMode) {
        m_environment.accounts->saveAccount(m_savedAccount, org());
    }
    if (m_road.showMainWindow) {
        m_road.showMainWindow();
    }
}

// ---- the trade-only panel ----

JQWTradeLoginViewController::JQWTradeLoginViewController(std::string org, TradeLoginEnvironment environment)
    : JQWLoginControllerBase(std::move(environment)), m_org(std::move(org)) {}

int JQWTradeLoginViewController::runModelForOrg(const TradeLoginEnvironment& environment,
                                                const std::string& org) {
    JQWTradeLoginViewController controller(org, environment);
    auto panel = Panel::customPanelWithStyle(Panel::kControllerPanelStyle);
    panel->closedButtonOnly(true);
    panel->hidTitled(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
    controller.m_panel = panel.get();
    QWidget* form = controller.view();
    panel->resize(form->size());
    panel->setContentView(std::unique_ptr<QWidget>(form));
    panel->setWindowShouldClose([&controller] { return controller.windowShouldClose(); });
    const int response = ModalLoop::run(panel.get());
    panel->setWindowShouldClose(nullptr);
    controller.m_panel = nullptr;
    controller.m_view = nullptr;  // the form goes with the panel
    return response;
}

void JQWTradeLoginViewController::viewDidLoad() {
    JQWLoginControllerBase::viewDidLoad();
    m_view->changeLoginAction()->hide();
    requestConfigFromServer();
    readRegionCode();
    readAccount();
}

void JQWTradeLoginViewController::loginButtonClicked() {
    const auto empty = JQWLoginRules::firstEmptyField(true, rowText(m_view->inputPhoneTextView()), {},
                                                      rowText(m_view->passwordTextView()));
    if (empty) {
        JQWInputRow* row = *empty == JQWLoginRules::Field::Phone
                               ? static_cast<JQWInputRow*>(m_view->inputPhoneTextView())
                               : m_view->passwordTextView();
        shakeAnimation(row, row->textField());
        return;
    }
    loginTrade(rowText(m_view->inputPhoneTextView()), rowText(m_view->passwordTextView()));
}

void JQWTradeLoginViewController::didLoginFailure(const std::optional<std::string>& message) {
    // Only the message: the panel leaves the signed-in user as it is.
    m_view->showErrorPrompt(message && !message->empty() ? qs(*message) : localizedText("登录失败"));
}

void JQWTradeLoginViewController::tradeLoginSucceeded(const std::string& phone, const std::string& password) {
    m_user.setAccount(phone);
    m_user.setPassword(password);
    m_environment.accounts->saveAccount(m_savedAccount, m_org);
    successLogin();
}

void JQWTradeLoginViewController::successLogin() {
    if (const auto preference = AppUserPreference::defaultPreference()) {
        if (const auto setting = preference->tradeSetting()) {
            setting->addBrokerWithOrg(m_org);
        }
    }
    NotificationCenter::defaultCenter().post(std::string(kNotificationTradeLoginSuccess), this,
                                             {{std::string(kUserInfoInfo), m_org}});
    ModalLoop::stopModal();
    if (m_panel) {
        m_panel->hide();
    }
}

bool JQWTradeLoginViewController::windowShouldClose() {
    if (m_view && m_view->loginButton()->isloading()) {
        XQPromptView::showError(localizedText("正在请求中..."), m_view);
        return false;
    }
    ModalLoop::stop(0);
    return true;
}

}  // namespace kq
