/*
 * Builds a hand-placed form, passes the typed passwords to ModifyTradePassword::submit and acts on
 * its reply. viewDidLoad creates the controls, each appearance rebuilds the broker list, and each
 * disappearance empties the password fields. m_brokerOrgs runs parallel to the combo box items, so
 * the shown index gives the organisation code to submit. m_isLoading is set once a request has
 * been taken and cleared by its reply; in between it blocks a second submit and the closing of the
 * panel. The reply handler holds a guarded pointer, as the form may be gone when it runs.
 */
#include "features/tradelogin/ui/ModifyTradePasswordViewController.h"

#include "features/tradelogin/core/ModifyTradePassword.h"
#include "features/tradelogin/ui/AuthenticationPanel.h"
#include "features/tradelogin/ui/DoubleAuthenticationViewController.h"
#include "features/tradelogin/ui/OneLineInput.h"
#include "features/tradelogin/ui/TradeLoginViewController.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "foundation/Tools.h"
#include "foundation/TradeSetting.h"
#include "foundation/UserTradeAccountInfor.h"
#include "platform/Bundle.h"
#include "trade/brokers/TraderTools.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/OwnerTimers.h"
#include "ui/Panel.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/JZVConfirmView.h"
#include "ui/controls/NSloginSecureTextField.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace kq {

namespace {

constexpr int kModifyFieldLeft = 150;
constexpr int kModifyFieldWidth = 180;
constexpr int kModifyFieldHeight = 24;
// The lock column starts 12 to the right of the fields: 150 + 180 + 12 = 342. That leaves 450 -
// 342 - 8 = 100 for the width of the tips under the lock.
constexpr int kLockLeft = kModifyFieldLeft + kModifyFieldWidth + 12;
constexpr int kLockSide = 24;
constexpr const char* kLockImage = "unbind_lock";
// The unbinding prompt follows the two-factor panel's close, as the panel's own prompt would otherwise hide
// it.
constexpr double kUnbindPromptDelaySeconds = 0.3;

// Each label gets a 100-wide box from x 45 to 145, ending 5 before the fields. The text is
// right-aligned in it, so labels of different lengths line up at the field side.
QLabel* modifyFormLabel(QWidget* parent, std::string_view key, int top) {
    auto* label = new QLabel(localizedText(key), parent);
    label->setFont(Fonts::systemFontOfSize(12));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("trade-title"));
    label->setPalette(palette);
    label->setGeometry(kModifyFieldLeft - 5 - 100, top, 100, kModifyFieldHeight);
    return label;
}

// The three password fields are made here, so each passes through keepFirstLineOnly and a pasted
// line break is cut before confirmButtonClicked reads the text.
NSloginSecureTextField* modifyPasswordField(QWidget* parent, std::string_view placeholder, int top) {
    auto* field = new NSloginSecureTextField(parent);
    field->setPlaceholderText(localizedText(placeholder));
    field->setFont(Fonts::systemFontOfSize(12));
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, QColor(51, 51, 51));
    field->setPalette(palette);
    field->setGeometry(kModifyFieldLeft, top, kModifyFieldWidth, kModifyFieldHeight);
    keepFirstLineOnly(field);
    return field;
}

}  // namespace

// require() runs first and throws when a piece is missing, which is what allows the two
// dereferences after it. Members are initialised in the order of their declaration, so
// m_tradeLogin must stay declared before m_sessions and m_user.
ModifyTradePasswordViewController::ModifyTradePasswordViewController(TradeLoginEnvironment tradeLogin)
    : m_tradeLogin(tradeLogin.require("the change-password form")),
      m_sessions(*m_tradeLogin.sessions),
      m_user(*m_tradeLogin.user) {}

ModifyTradePasswordViewController::~ModifyTradePasswordViewController() = default;

// The controller lives on the stack for the length of the modal run. The setters come before
// view(), because viewDidLoad reads the create type, the reset type and the title.
int ModifyTradePasswordViewController::runModal(const TradeLoginEnvironment& tradeLogin,
                                                const std::string& org, const std::string& title) {
    ModifyTradePasswordViewController controller(tradeLogin);
    controller.setCreateType(ModifyTradePassword::kCreateTypePanel);
    controller.setResetType(std::string(ModifyTradePassword::kResetLogin));
    controller.setOrg(org);
    controller.setTitle(title);
    const auto panel = AuthenticationPanel::form(controller.view(), QSize(kWidth, kHeight));
    const int response = AuthenticationPanel::run(*panel, controller.m_panel,
                                                  [&controller] { return controller.windowShouldClose(); });
    // A loop ended with kResponseStop is reported as 0, the same as a close without a change;
    // other codes go to the caller as they are.
    return response == ModalLoop::kResponseStop ? 0 : response;
}

// May be called before the label exists: the text is kept in m_title, and viewDidLoad and
// rebuildBrokers put it in the label later.
void ModifyTradePasswordViewController::setTitle(const std::string& title) {
    m_title = title;
    if (m_titleLabel) m_titleLabel->setText(QString::fromStdString(title));
}

std::unique_ptr<QWidget> ModifyTradePasswordViewController::loadView() {
    auto view = std::make_unique<QWidget>();
    view->resize(kWidth, kHeight);
    // Its parts are placed by hand: embedded in the settings' security tab, the layout around it must still
    // give it the whole form, buttons included.
    view->setMinimumSize(kWidth, kHeight);
    return view;
}

void ModifyTradePasswordViewController::viewDidLoad() {
    QWidget* root = view();
    m_titleLabel = new QLabel(QString::fromStdString(m_title), root);
    m_titleLabel->setFont(Fonts::systemFontOfSize(13));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setGeometry(0, 10, kWidth, 20);

    m_brokerNameLabel = modifyFormLabel(root, "券商名称：", 40);
    m_companycomBox = new QComboBox(root);
    m_companycomBox->setGeometry(kModifyFieldLeft, 40, kModifyFieldWidth, kModifyFieldHeight);
    // QComboBox emits activated for the user's picks, not for setCurrentIndex, so rebuildBrokers
    // doesn't come through here and sets the tips itself at its end.
    QObject::connect(m_companycomBox, &QComboBox::activated, this, [this](int index) {
        // The blank first item keeps the tips of the broker shown before.
        if (index > 0 && static_cast<size_t>(index) < m_brokerOrgs.size())
            SetWarinInfoForOrg(m_brokerOrgs[index]);
    });
    // The broker row is hidden when isLedrinox() is false, but the combo box is still created and
    // filled, as shownBroker takes the organisation code from its index.
    const bool publicEdition = m_user.isLedrinox();
    m_brokerNameLabel->setVisible(publicEdition);
    m_companycomBox->setVisible(publicEdition);

    // Rows are 34 apart, 24 for the field and 10 for the gap. With the broker row at 40, the
    // password rows start at 74, 108 and 142 and the tips at 176. The prompt then takes 210 to
    // 228, clear of the buttons at 240.
    const int first = 40 + kModifyFieldHeight + 10;
    modifyFormLabel(root, "当前密码：", first);
    m_oldpasswordTextField = modifyPasswordField(root, "请输入原始密码", first);
    modifyFormLabel(root, "新密码：", first + kModifyFieldHeight + 10);
    m_newpasswordTextField = modifyPasswordField(root, "请输入新密码", first + kModifyFieldHeight + 10);
    modifyFormLabel(root, "确认密码：", first + 2 * (kModifyFieldHeight + 10));
    m_comfirmpasswordTextField =
        modifyPasswordField(root, "请确认新密码", first + 2 * (kModifyFieldHeight + 10));

    const int tipsTop = first + 3 * (kModifyFieldHeight + 10);
    m_errorLabel = new QLabel(root);
    m_errorLabel->setFont(Fonts::systemFontOfSize(11));
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setGeometry(kModifyFieldLeft, tipsTop, kWidth - kModifyFieldLeft - 20, 32);
    if (m_user.currTradeOrg() == std::optional<std::string>("YRV")) {
        m_errorLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    m_promptLabel = new QLabel(localizedText("修改后需要重新登录"), root);
    QPalette orange = m_promptLabel->palette();
    orange.setColor(QPalette::WindowText, QColor(253, 156, 51));
    m_promptLabel->setPalette(orange);
    m_promptLabel->setFont(Fonts::systemFontOfSize(11));
    m_promptLabel->setGeometry(kModifyFieldLeft, tipsTop + 34, kModifyFieldWidth, 18);
    // The reset type is read here and not watched afterwards, so it has to be set before the view
    // is loaded.
    m_promptLabel->setVisible(m_reset_type != ModifyTradePassword::kResetTrade);

    // The lock beside the new-password fields; laid out for the settings' tabs only, where the account is
    // logged in (the broker list below decides for each broker).
    m_lockButton =
        adoptByParent(XQButton::highlightButtonWithImage(ImageUtils::imageWithName(kLockImage)), root);
    m_lockButton->setGeometry(kLockLeft, first + kModifyFieldHeight + 10, kLockSide, kLockSide);
    QObject::connect(m_lockButton, &XQButton::clicked, this, [this] { lockButtonAction(); });
    m_lockTipsLabel = new QLabel(localizedText("点击锁按钮以进行解绑设备"), root);
    m_lockTipsLabel->setFont(Fonts::systemFontOfSize(11));
    m_lockTipsLabel->setWordWrap(true);
    m_lockTipsLabel->setPalette(m_errorLabel->palette());
    m_lockTipsLabel->setGeometry(kLockLeft, first + 2 * (kModifyFieldHeight + 10), kWidth - kLockLeft - 8,
                                 36);
    // This is the starting state. rebuildBrokers sets it again from the account's login state when
    // the broker can be chosen; with a fixed broker the value given here stands.
    const bool laidOut = m_createtype == ModifyTradePassword::kCreateTypeSettings;
    m_lockButton->setVisible(laidOut);
    m_lockTipsLabel->setVisible(laidOut);

    m_cleanButton = new QPushButton(localizedText("清除"), root);
    m_cleanButton->setGeometry(kWidth / 2 - 110, kHeight - 40, 100, 26);
    QObject::connect(m_cleanButton, &QPushButton::clicked, this, [this] { cleanButtonClicked(); });
    m_confirmButton = new QPushButton(localizedText("确定"), root);
    m_confirmButton->setGeometry(kWidth / 2 + 10, kHeight - 40, 100, 26);
    QObject::connect(m_confirmButton, &QPushButton::clicked, this, [this] { confirmButtonClicked(); });
    cleanAll();
}

// Rebuilding at each appearance picks up a new current broker or a changed broker setting. A pick
// made during an earlier appearance is dropped.
void ModifyTradePasswordViewController::viewWillAppear() {
    rebuildBrokers();
}

void ModifyTradePasswordViewController::viewWillDisappear() {
    // Typed passwords live no longer than the form is shown.
    cleanAll();
}

// Fills the combo box and m_brokerOrgs in step. Both begin with a blank entry, so index 0 means no
// broker: for brokers A and B the codes are blank, A, B, and A is shown at index 1. A fixed form
// instead gets one disabled entry, the user's current trade organisation.
void ModifyTradePasswordViewController::rebuildBrokers() {
    m_companycomBox->clear();
    m_companycomBox->addItem(QString());
    m_brokerOrgs = {std::string()};
    std::string selected = m_user.currTradeOrg().value_or("");
    const bool fixed = !m_user.isLedrinox() || m_createtype == ModifyTradePassword::kCreateTypePanel;
    if (fixed) {
        m_companycomBox->addItem(QString::fromStdString(TraderTools::brokerNameForOrg(selected)));
        m_brokerOrgs.push_back(selected);
        m_companycomBox->setCurrentIndex(1);
        m_companycomBox->setEnabled(false);
    } else {
        const auto preference = AppUserPreference::defaultPreference();
        const auto setting = preference ? preference->tradeSetting() : nullptr;
        std::vector<std::string> brokers = setting ? setting->allBrokers() : std::vector<std::string>();
        // Without a configured broker list, the organisation given to setOrg is offered as the one
        // choice.
        if (brokers.empty() && !m_org.empty()) brokers = {m_org};
        const auto names = TraderTools::getArraychangeArrayName(brokers);
        // Names and codes are matched by position. Stopping at the shorter list, and adding to
        // both containers in the same pass, keeps each combo box index valid in m_brokerOrgs.
        for (size_t i = 0; i < names.size() && i < brokers.size(); ++i) {
            m_companycomBox->addItem(QString::fromStdString(names[i]));
            m_brokerOrgs.push_back(brokers[i]);
        }
        // With no broker to list, the blank entry stays current and `selected` keeps the user's
        // trade organisation, which then decides the tips.
        if (!brokers.empty()) {
            m_companycomBox->setCurrentIndex(1);
            selected = brokers.front();
        }
        m_companycomBox->setEnabled(true);
        // The lock is offered for a broker whose account is logged in, the same condition that
        // lockButtonAction tests again at the click.
        const auto account = m_user.findTradeUser(selected);
        const bool unbindable =
            m_createtype == ModifyTradePassword::kCreateTypeSettings && account && account->isTradeLogin();
        m_lockButton->setVisible(unbindable);
        m_lockTipsLabel->setVisible(unbindable);
    }
    SetWarinInfoForOrg(selected);
    m_titleLabel->setText(QString::fromStdString(m_title));
}

// The tips depend on the broker and, for JQW, on the reset type too: kResetLogin gives the
// login-password tips, another type the same general tips as other brokers get.
void ModifyTradePasswordViewController::SetWarinInfoForOrg(const std::string& org) {
    const bool loginTips = org == "JQW" && m_reset_type == ModifyTradePassword::kResetLogin;
    m_errorLabel->setText(QString::fromStdString(loginTips ? TraderTools::loginPasswordTipsOfOrg(org)
                                                           : TraderTools::passwordTipsOfOrg(org)));
}

// The null test covers a call made before viewDidLoad has created the fields.
void ModifyTradePasswordViewController::cleanAll() {
    for (auto* field : {m_oldpasswordTextField, m_newpasswordTextField, m_comfirmpasswordTextField}) {
        if (field) field->clear();
    }
}

void ModifyTradePasswordViewController::cleanButtonClicked() {
    cleanAll();
    m_oldpasswordTextField->setFocus();
}

// An empty combo box has index -1 and gives an empty code, and so does the blank entry at index 0.
// Callers therefore have to cope with an empty organisation.
std::string ModifyTradePasswordViewController::shownBroker() const {
    const int index = m_companycomBox->currentIndex();
    return index >= 0 && static_cast<size_t>(index) < m_brokerOrgs.size() ? m_brokerOrgs[index]
                                                                          : std::string();
}

// The login state is read again at the click, because the account may have been logged out since
// rebuildBrokers showed the lock.
void ModifyTradePasswordViewController::lockButtonAction() {
    const auto account = m_user.findTradeUser(shownBroker());
    if (!account || !account->isTradeLogin()) {
        XQPromptView::showError(localizedText("未登录交易账户"));
        return;
    }
    // The unbinding result comes through a callback, and the form may be destroyed before then;
    // the guard is null in that case and the result is dropped.
    QPointer<ModifyTradePasswordViewController> guard(this);
    DoubleAuthenticationViewController::runModal(
        m_sessions, m_user, *m_tradeLogin.setting, DoubleAuthenticationViewController::kTypeUnbind,
        [guard](bool unbound) {
            if (!guard || !unbound) return;
            OwnerTimers::after(kUnbindPromptDelaySeconds, guard.data(), [guard] {
                XQPromptView::showSuccess(localizedText("解绑设备成功"), guard->view());
            });
        });
}

// Has two ways out. A refusal is returned by submit itself: it is shown, the focus moves to the
// field it names and the form never enters the loading state. Otherwise the form is locked by
// startLoading until the callback brings the reply.
void ModifyTradePasswordViewController::confirmButtonClicked() {
    if (m_isLoading) return;
    const std::string org = shownBroker();
    QPointer<ModifyTradePasswordViewController> guard(this);
    const auto submitted = ModifyTradePassword::submit(
        m_sessions, m_user, org, m_createtype, m_reset_type, m_oldpasswordTextField->text().toStdString(),
        m_newpasswordTextField->text().toStdString(), m_comfirmpasswordTextField->text().toStdString(),
        [guard](ModifyTradePassword::Reply reply) {
            if (!guard) return;
            // Loading ends for each kind of reply, an ignored one included, so the button works
            // and the panel can be closed again.
            guard->stopLoading();
            using Kind = ModifyTradePassword::Reply::Kind;
            switch (reply.kind) {
            case Kind::Changed:
                // The fields are emptied after a successful change. A refused or timed-out request
                // leaves the typed text in place, so the user can correct it and send it again.
                guard->cleanAll();
                if (guard->m_createtype != ModifyTradePassword::kCreateTypeSettings) {
                    guard->closeWindowWithCode(1);
                } else {
                    guard->Loginouttrade();
                }
                break;
            case Kind::TradePasswordChanged:
                guard->cleanAll();
                guard->alert(reply.message);
                break;
            case Kind::Refused:
            case Kind::TimedOut:
                guard->alert(reply.message);
                break;
            case Kind::Ignored:
                break;
            }
        });
    if (const auto& refusal = submitted.refusal) {
        XQPromptView::showError(QString::fromStdString(refusal->message), view());
        // clearNew empties both new entries together, since one is the confirmation of the other;
        // the current password stays typed.
        if (refusal->clearNew) {
            m_newpasswordTextField->clear();
            m_comfirmpasswordTextField->clear();
        }
        using Field = ModifyTradePassword::Field;
        (refusal->focus == Field::Current ? m_oldpasswordTextField
         : refusal->focus == Field::New   ? m_newpasswordTextField
                                          : m_comfirmpasswordTextField)
            ->setFocus();
        return;
    }
    // This runs after submit has returned, so the reply must arrive later than that: a reply from
    // inside submit would call stopLoading first, and the lock set here would then stay.
    startLoading();
}

// Logs the current broker out and then offers a new login. When the logout is refused the reason
// is shown and nothing more happens, so no login is offered on top of a session that is still
// open.
void ModifyTradePasswordViewController::Loginouttrade() {
    if (const auto refusal = ModifyTradePassword::logOutCurrentBroker(m_sessions, m_user, this)) {
        XQPromptView::showError(QString::fromStdString(*refusal), view());
        return;
    }
    const auto org = m_user.currTradeOrg();
    // The organisation and the environment are copied into the lambda, whose body uses no member
    // of the form. The organisation is also read before the wait, so a switch of the current
    // broker within the half second doesn't change which login opens.
    OwnerTimers::after(0.5, this, [org, tradeLogin = m_tradeLogin] {
        if (JZVConfirmView::runModalWithTitle(localizedText("提示"),
                                              localizedText(ModifyTradePassword::kTextRelogin)) == 1) {
            TradeLoginViewController::runModelForOrg(tradeLogin, org);
        }
    });
}

void ModifyTradePasswordViewController::alert(const std::string& text) {
    Tools::showAlertWithErrorMsg(text, LocalizedString("提示"), std::nullopt);
}

// The flag and the button change together. The flag is needed besides the disabled button, because
// confirmButtonClicked can also be called directly and windowShouldClose has to know that a
// request is running.
void ModifyTradePasswordViewController::startLoading() {
    m_isLoading = true;
    m_confirmButton->setEnabled(false);
}

void ModifyTradePasswordViewController::stopLoading() {
    m_isLoading = false;
    m_confirmButton->setEnabled(true);
}

// Decides whether the panel may close. During a request it returns false, so the form is still
// there for the reply; otherwise it records 0, the result without a change, and stops the modal
// loop itself.
bool ModifyTradePasswordViewController::windowShouldClose() {
    if (m_isLoading) {
        XQPromptView::showError(localizedText("正在请求中..."), view());
        return false;
    }
    m_response = 0;
    ModalLoop::stop(0);
    return true;
}

// Ends the modal run from code and skips the loading test in windowShouldClose; the reply handler
// has called stopLoading by then. m_panel may be null, in which case there is nothing to hide.
void ModifyTradePasswordViewController::closeWindowWithCode(int code) {
    m_response = code;
    ModalLoop::stop(code);
    if (m_panel) m_panel->hide();
}

}  // namespace kq
