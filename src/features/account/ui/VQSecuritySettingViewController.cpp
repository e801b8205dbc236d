#include "features/account/ui/VQSecuritySettingViewController.h"

#include "features/account/core/PasswordChangeCheck.h"
#include "features/account/core/SecurityPaneTabs.h"
#include "features/account/core/SettingModifyPasswordLogic.h"
#include "features/account/ui/PreferenceFormParts.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/OBCConvertor.h"
#include "ui/LocalizedText.h"
#include "ui/QtOwnership.h"
#include "ui/controls/KQIndicatorView.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace kq {

namespace {

constexpr int kPasswordFieldWidth = 220;
// The margin a line edit keeps on either side of its text, inside its frame.
constexpr int kLineEditTextMargin = 2;

// The width at which `field` shows its placeholder whole, frame and margins included.
int placeholderWidth(const QLineEdit& field) {
    const int frame = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &field);
    return field.fontMetrics().horizontalAdvance(field.placeholderText()) + 2 * (frame + kLineEditTextMargin);
}

}  // namespace

VQSecuritySettingViewController::VQSecuritySettingViewController(
    AppUser& user, const AppSetting& setting, std::function<void()> forgetRememberedPassword)
    : m_user(user), m_setting(setting), m_forgetRememberedPassword(std::move(forgetRememberedPassword)) {}

QLineEdit* VQSecuritySettingViewController::shownField(Field field) const {
    return m_showPasswordButton->isChecked() ? m_looked[field] : m_secure[field];
}

void VQSecuritySettingViewController::addSubViews() {
    QWidget* root = view();
    auto* grid = preferenceLayout<QGridLayout>(root);
    grid->setContentsMargins(30, 20, 30, 12);
    grid->setVerticalSpacing(10);
    const std::array<std::string_view, 3> labels{"当前密码：", "新密码：", "确认密码："};
    const std::array<std::string_view, 3> placeholders{"请输入原始密码", "请输入6-15位新密码",
                                                       "请输入6-15位新密码"};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(preferenceLabel(labels[i]).release(), i, 0, Qt::AlignRight);
        auto secure = std::make_unique<QLineEdit>();
        secure->setEchoMode(QLineEdit::Password);
        auto looked = std::make_unique<QLineEdit>();
        for (QLineEdit* field : {secure.get(), looked.get()}) {
            field->setPlaceholderText(localizedText(placeholders[i]));
            // 220 holds the Chinese placeholders; the English ones ask for more ("Enter a new password of
            // 6 to 15 …" was cut) and the form's column grows to them.
            field->setMinimumWidth(std::max(kPasswordFieldWidth, placeholderWidth(*field)));
            QObject::connect(field, &QLineEdit::textEdited, this, [this] { m_errorLabel->clear(); });
        }
        m_secure[i] = secure.get();
        m_looked[i] = looked.get();
        grid->addWidget(secure.release(), i, 1);
        // Over its masked twin: one of the two shows.
        grid->addWidget(looked.release(), i, 1);
        m_looked[i]->hide();
    }
    m_showPasswordButton = adoptByParent(std::make_unique<QCheckBox>(localizedText("显示密码")), root);
    grid->addWidget(m_showPasswordButton, 3, 1);
    auto* prompt = adoptByParent(std::make_unique<QLabel>(localizedText("修改后需要重新登录")), root);
    paintPreferenceLabel(prompt, kPromptColor);
    grid->addWidget(prompt, 4, 1);
    m_errorLabel = adoptByParent(std::make_unique<QLabel>(), root);
    // Server messages are shown as text, never as markup.
    m_errorLabel->setTextFormat(Qt::PlainText);
    m_errorLabel->setWordWrap(true);
    grid->addWidget(m_errorLabel, 5, 0, 1, 3);
    auto buttons = std::make_unique<QWidget>();
    auto* row = preferenceLayout<QHBoxLayout>(buttons.get());
    row->setContentsMargins(0, 0, 0, 0);
    m_loadingView = adoptByParent(std::make_unique<KQIndicatorView>(), buttons.get());
    m_loadingView->setFixedSize(20, 20);
    m_cleanButton = adoptByParent(std::make_unique<QPushButton>(localizedText("清除")), buttons.get());
    m_confirmButton = adoptByParent(std::make_unique<QPushButton>(localizedText("确定")), buttons.get());
    // In the preferences panel the first push button would take Return as its own and empty the form:
    // Return in a password field presses neither.
    for (QPushButton* button : {m_cleanButton, m_confirmButton})
        button->setAutoDefault(false);
    row->addStretch(1);
    row->addWidget(m_loadingView);
    row->addWidget(m_cleanButton);
    row->addWidget(m_confirmButton);
    grid->addWidget(buttons.release(), 6, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(7, 1);
    m_loadingView->stopLoading();
    QObject::connect(m_cleanButton, &QPushButton::clicked, this, [this] { cleanButtonClicked(); });
    QObject::connect(m_confirmButton, &QPushButton::clicked, this, [this] { confirmButtonClicked(); });
    QObject::connect(m_showPasswordButton, &QCheckBox::clicked, this,
                     [this] { showPasswordButtonClicked(); });
}

void VQSecuritySettingViewController::viewWillAppear() {
    KQBaseViewController::viewWillAppear();
    cleanAll();
    enableModifyPassword();
}

void VQSecuritySettingViewController::cleanAll() {
    for (int i = 0; i < 3; ++i) {
        m_secure[i]->clear();
        m_looked[i]->clear();
    }
    m_errorLabel->clear();
}

void VQSecuritySettingViewController::cleanButtonClicked() {
    cleanAll();
    shownField(kCurrent)->setFocus();
}

void VQSecuritySettingViewController::showPasswordButtonClicked() {
    const bool readable = m_showPasswordButton->isChecked();
    for (int i = 0; i < 3; ++i) {
        if (readable) {
            m_looked[i]->setText(m_secure[i]->text());
        } else {
            m_secure[i]->setText(m_looked[i]->text());
        }
        m_secure[i]->setVisible(!readable);
        m_looked[i]->setVisible(readable);
    }
}

void VQSecuritySettingViewController::enableControl(bool enabled) {
    for (int i = 0; i < 3; ++i) {
        m_secure[i]->setEnabled(enabled);
        m_looked[i]->setEnabled(enabled);
    }
    m_cleanButton->setEnabled(enabled);
    m_confirmButton->setEnabled(enabled);
    m_showPasswordButton->setEnabled(enabled);
}

void VQSecuritySettingViewController::enableModifyPassword() {
    const bool allowed = SecurityPaneTabs::canChangeLoginPassword(m_user.loginType());
    enableControl(allowed);
    if (!allowed) showErrorMessage(localizedText(SecurityPaneTabs::kMsgThirdPartyLocked));
}

void VQSecuritySettingViewController::showErrorMessage(const QString& text) {
    paintPreferenceLabel(m_errorLabel, kErrorColor);
    m_errorLabel->setText(text);
}

void VQSecuritySettingViewController::showSuccessMessage(const QString& text) {
    paintPreferenceLabel(m_errorLabel, kSuccessColor);
    m_errorLabel->setText(text);
}

bool VQSecuritySettingViewController::checkShownIntegrity() {
    const auto text = [this](Field field) { return shownField(field)->text().toStdString(); };
    const auto result =
        PasswordChangeCheck::check(text(kCurrent), text(kNew), text(kConfirmation), m_user.password());
    if (result.passed()) return true;
    if (result.clearCurrent) shownField(kCurrent)->clear();
    if (result.clearNewAndConfirmation) {
        shownField(kNew)->clear();
        shownField(kConfirmation)->clear();
    }
    switch (result.focus) {
    case PasswordChangeCheck::Field::kCurrent:
        shownField(kCurrent)->setFocus();
        break;
    case PasswordChangeCheck::Field::kNew:
        shownField(kNew)->setFocus();
        break;
    case PasswordChangeCheck::Field::kConfirmation:
        shownField(kConfirmation)->setFocus();
        break;
    case PasswordChangeCheck::Field::kNone:
        break;
    }
    showErrorMessage(localizedText(result.message));
    return false;
}

void VQSecuritySettingViewController::requestNetwork() {
    if (m_busy || !checkShownIntegrity()) return;
    const std::string current = shownField(kCurrent)->text().toStdString();
    const std::string newPassword = shownField(kNew)->text().toStdString();
    willModifyPassword();
    QPointer<VQSecuritySettingViewController> self(this);
    SettingModifyPasswordLogic::setOldPwd(
        current, newPassword, newPassword,
        [self, newPassword](std::shared_ptr<Response>) {
            if (!self) return;
            self->afterSuccessModidfyPassword(newPassword);
            self->didModifyPassword();
            self->showSuccessMessage(localizedText(kMsgSuccess));
        },
        [self](std::shared_ptr<Response> reply) {
            if (!self) return;
            std::string message = reply ? reply->msg() : std::string();
            if (message.empty()) {
                message = localizedText(kMsgFailed).toStdString();
            } else if (self->m_setting.lang() == AppSetting::kLangTraditionalChinese) {
                message = OBCConvertor::getInstance().s2t(message);
            }
            QString shown = QString::fromStdString(message);
            // A reply may carry anything; the message line keeps to a few lines of it.
            if (shown.size() > kMaxMessageLength) shown = shown.left(kMaxMessageLength) + QChar(0x2026);
            self->didModifyPassword();
            self->showErrorMessage(shown);
        });
}

void VQSecuritySettingViewController::willModifyPassword() {
    m_busy = true;
    m_loadingView->startLoading();
    enableControl(false);
    m_errorLabel->clear();
}

void VQSecuritySettingViewController::didModifyPassword() {
    m_busy = false;
    m_loadingView->stopLoading();
    enableControl(true);
}

void VQSecuritySettingViewController::afterSuccessModidfyPassword(const std::string& newPassword) {
    m_user.setPassword(newPassword);
    if (m_forgetRememberedPassword) m_forgetRememberedPassword();
}

}  // namespace kq
