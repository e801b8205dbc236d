#include "features/tradelogin/ui/ForgetPasswordViewController.h"

#include "features/tradelogin/ui/AuthenticationPanel.h"
#include "features/tradelogin/ui/OneLineInput.h"
#include "foundation/AppSetting.h"
#include "foundation/Tools.h"
#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/OwnerTimers.h"
#include "ui/Panel.h"
#include "ui/ThemeColors.h"
#include "ui/controls/XQPromptView.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kq {

namespace {

using FormKind = ForgetPasswordForm::Kind;

constexpr int kResetRowTop = 50;
constexpr int kResetRowStep = 34;
constexpr int kResetLabelWidth = 130;
constexpr int kResetFieldWidth = 220;

void paintAppColor(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appColor"));
    palette.setColor(QPalette::Text, ThemeColors::colorWithName("g-appColor"));
    widget->setPalette(palette);
}

// The input-box style of the forms.
void setBorder(QLineEdit* field) {
    field->setStyleSheet(QStringLiteral("QLineEdit { border: 0.5px solid %1; background: %2; color: %3; }")
                             .arg(ThemeColors::colorWithName("g-seperator").name(),
                                  ThemeColors::colorWithName("XQPopUpButtonBG").name(),
                                  ThemeColors::colorWithName("g-appColor").name()));
}

QString hintText() {
    return localizedText(
        "温馨提示：\n\n-"
        "证件号码为与我公司填写开户资料所提交的身份证号码、护照号码、商业登录证、或公司注册号码\n\n-"
        "只需填写数字与字母，不需要填写横杆、括号等符号\n\n-例如身份证号码A123456(3)输入为A1234563");
}

}  // namespace

ForgetPasswordViewController::ForgetPasswordViewController(FormKind kind, std::string org,
                                                           std::shared_ptr<ServerHost> site,
                                                           const AppSetting& setting)
    : m_kind(kind), m_setting(setting), m_form(ForgetPasswordForm::create(std::move(org), std::move(site))) {}

ForgetPasswordViewController::~ForgetPasswordViewController() {
    finish();
}

int ForgetPasswordViewController::runModal(const std::string& org, const std::shared_ptr<ServerHost>& site,
                                           const std::string& title, const AppSetting& setting) {
    const auto kind = ForgetPasswordForm::kindOfOrg(org);
    if (!kind) return 0;
    // ZQK's page asks nothing of a server.
    ForgetPasswordViewController controller(*kind, org, *kind == FormKind::ZQK ? nullptr : site, setting);
    controller.setTitle(title);
    const auto panel = AuthenticationPanel::form(controller.view(), QSize(kWidth, kHeight));
    const int response = AuthenticationPanel::run(*panel, controller.m_panel,
                                                  [&controller] { return controller.windowShouldClose(); });
    controller.finish();
    return response == ModalLoop::kResponseStop ? 0 : response;
}

void ForgetPasswordViewController::setTitle(const std::string& title) {
    m_title = title;
    if (m_titleLabel) m_titleLabel->setText(QString::fromStdString(title));
}

std::unique_ptr<QWidget> ForgetPasswordViewController::loadView() {
    auto view = std::make_unique<QWidget>();
    view->resize(kWidth, kHeight);
    return view;
}

QLineEdit* ForgetPasswordViewController::addField(std::string_view label, int row, QLabel** labelOut) {
    auto* caption = new QLabel(localizedText(label), view());
    caption->setFont(Fonts::systemFontOfSize(12));
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption->setGeometry(20, kResetRowTop + row * kResetRowStep, kResetLabelWidth - 10, 24);
    paintAppColor(caption);
    if (labelOut) *labelOut = caption;
    auto* field = new QLineEdit(view());
    field->setFont(Fonts::systemFontOfSize(12));
    field->setGeometry(20 + kResetLabelWidth, kResetRowTop + row * kResetRowStep, kResetFieldWidth, 24);
    paintAppColor(field);
    keepFirstLineOnly(field);
    return field;
}

void ForgetPasswordViewController::viewDidLoad() {
    QWidget* root = view();
    m_titleLabel = new QLabel(QString::fromStdString(m_title), root);
    m_titleLabel->setFont(Fonts::systemFontOfSize(14));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setGeometry(0, 14, kWidth, 24);
    paintAppColor(m_titleLabel);

    int row = 0;
    switch (m_kind) {
    case FormKind::KJQ: {
        m_accountTextField = addField("账 　　   号", row++);
        auto* verifyLabel = new QLabel(localizedText("证  件 类 别"), root);
        verifyLabel->setFont(Fonts::systemFontOfSize(12));
        verifyLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        verifyLabel->setGeometry(20, kResetRowTop + row * kResetRowStep, kResetLabelWidth - 10, 24);
        paintAppColor(verifyLabel);
        m_verifyTypePopButton = new QComboBox(root);
        m_verifyTypePopButton->setGeometry(20 + kResetLabelWidth, kResetRowTop + row++ * kResetRowStep,
                                           kResetFieldWidth, 24);
        for (const auto& [name, code] : ForgetPasswordForm::verifyDic()) {
            m_verifyTypePopButton->addItem(QString::fromStdString(name));
        }
        m_idcardTextField = addField("证  件 号 码", row++);
        m_birthTextField = addField("出  生 日 期", row++);
        QObject::connect(m_birthTextField, &QLineEdit::textChanged, this, [this] { textFieldDidChange(); });
        m_emailTextField = addField("邮  箱 地 址", row++);
        for (auto* field : {m_emailTextField, m_accountTextField, m_idcardTextField, m_birthTextField}) {
            setBorder(field);
        }
        break;
    }
    case FormKind::QVB:
    case FormKind::WJX:
    case FormKind::QJV:
        m_accountTextField = addField("客   户  号  码", row++);
        m_idcardTextField = addField("身份证/商业登记号码", row++);
        setBorder(m_accountTextField);
        setBorder(m_idcardTextField);
        if (m_kind == FormKind::QJV) {
            m_emailTextField = addField("已登记之电邮", row++);
            setBorder(m_emailTextField);
        } else {
            m_hintTextField = new QLabel(hintText(), root);
            m_hintTextField->setWordWrap(true);
            m_hintTextField->setFont(Fonts::systemFontOfSize(11));
            m_hintTextField->setGeometry(30, kResetRowTop + row * kResetRowStep, kWidth - 60, 150);
            paintAppColor(m_hintTextField);
        }
        break;
    case FormKind::ZQK: {
        m_accountTextField = addField("账　　　  号", row++);
        m_idcardTextField = addField("身份证/护照", row++);
        m_emailTextField = addField("邮  箱 地 址", row++);
        m_tipsBox = new QGroupBox(localizedText("温馨提示"), root);
        m_tipsBox->setGeometry(20, kResetRowTop + row * kResetRowStep, kWidth - 40, 110);
        auto* tips = new QLabel(
            QString::fromStdString(LocalizedString("ZQK_forgetPasswordTips", m_setting.disclaimerTable())),
            m_tipsBox);
        tips->setWordWrap(true);
        QPalette red = tips->palette();
        red.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-red"));
        tips->setPalette(red);
        auto* layout = new QVBoxLayout(m_tipsBox);
        layout->addWidget(tips);
        break;
    }
    }

    m_cancelButton = new QPushButton(localizedText("取消"), root);
    m_cancelButton->setGeometry(kWidth / 2 - 110, kHeight - 42, 100, 26);
    QObject::connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancelButtonAction(); });
    m_okButton = new QPushButton(localizedText("确定"), root);
    m_okButton->setGeometry(kWidth / 2 + 10, kHeight - 42, 100, 26);
    QObject::connect(m_okButton, &QPushButton::clicked, this, [this] { okButtonAction(); });
}

void ForgetPasswordViewController::textFieldDidChange() {
    bool leaveFocus = false;
    const std::string text =
        ForgetPasswordForm::formatBirth(m_birthTextField->text().toStdString(), m_birthRange, leaveFocus);
    if (QString::fromStdString(text) != m_birthTextField->text()) {
        const QSignalBlocker blocker(m_birthTextField);
        m_birthTextField->setText(QString::fromStdString(text));
    }
    if (leaveFocus) m_birthTextField->clearFocus();
}

void ForgetPasswordViewController::okButtonAction() {
    if (m_kind == FormKind::ZQK || m_closed) return;
    const auto textOf = [](QLineEdit* field) { return field ? field->text().toStdString() : std::string(); };
    ForgetPasswordForm::Input input{
        textOf(m_accountTextField), textOf(m_idcardTextField),
        m_verifyTypePopButton ? m_verifyTypePopButton->currentText().toStdString() : std::string(),
        textOf(m_birthTextField), textOf(m_emailTextField)};
    if (const auto refusal = ForgetPasswordForm::refusalOf(m_kind, input)) {
        XQPromptView::showError(QString::fromStdString(*refusal), view());
        return;
    }
    QPointer<ForgetPasswordViewController> guard(this);
    m_form->submit(m_kind, input, [guard](ForgetPasswordForm::Result result) {
        if (!guard || guard->m_closed) return;
        using Kind = ForgetPasswordForm::Result::Kind;
        switch (result.kind) {
        case Kind::Reset:
            XQPromptView::showSuccess(QString::fromStdString(result.message), guard->view());
            OwnerTimers::after(ForgetPasswordForm::kCloseAfterSuccessSeconds, guard.data(), [guard] {
                if (guard) guard->cancelButtonAction();
            });
            break;
        case Kind::Refused:
            Tools::showAlertWithErrorMsg(result.message, LocalizedString("提示"), std::nullopt);
            break;
        case Kind::NoLink:
            XQPromptView::showError(QString::fromStdString(result.message), guard->view());
            break;
        }
    });
}

void ForgetPasswordViewController::finish() {
    if (m_closed) return;
    m_closed = true;
    if (m_form) m_form->close();
    // Typed identity data goes with the form.
    for (auto* field : {m_accountTextField, m_idcardTextField, m_birthTextField, m_emailTextField}) {
        if (field) field->clear();
    }
}

// Hiding the panel ends its own modal run and no other: the login panel the form was opened from may be
// running one under it.
void ForgetPasswordViewController::cancelButtonAction() {
    finish();
    if (m_panel) m_panel->hide();
}

bool ForgetPasswordViewController::windowShouldClose() {
    finish();
    return true;
}

}  // namespace kq
