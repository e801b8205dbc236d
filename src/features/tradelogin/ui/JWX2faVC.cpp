/*
 * Runs a two-factor panel that takes a one-time password and verifies it against the login being
 * held. confirmAction, reached by Enter or the button, checks the password, fetches the held
 * login, turns the panel busy and hands the result to the outcome handler of
 * TwoFactorPanelController. The m_isLoading flag blocks both confirming and cancelling until the
 * request is over.
 */
#include "features/tradelogin/ui/JWX2faVC.h"

#include "features/tradelogin/core/DoubleAuthentication.h"
#include "features/tradelogin/core/JWX2faLogin.h"
#include "features/tradelogin/ui/OneLineInput.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/controls/XQPromptView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kq {

JWX2faVC::JWX2faVC(const TradeInstancetype& sessions, const AppUser& user, const AppSetting& setting)
    : TwoFactorPanelController(sessions, user, setting) {}

JWX2faVC::~JWX2faVC() = default;

int JWX2faVC::runModal(const TradeInstancetype& sessions, const AppUser& user, const AppSetting& setting) {
    JWX2faVC controller(sessions, user, setting);
    return controller.runTitledPanel(nullptr);
}

std::unique_ptr<QWidget> JWX2faVC::loadView() {
    auto view = std::make_unique<QWidget>();
    view->resize(kWidth, kHeight);
    // The panel keeps the background of its own layout, not the base's theme background.
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("main-frame"));
    view->setPalette(palette);
    view->setAutoFillBackground(true);
    return view;
}

// The widgets are children of the root view, which owns them; the members are plain pointers for
// later access.
void JWX2faVC::viewDidLoad() {
    QWidget* root = view();
    m_tipsLabel = titleLabel(root, localizedText("请输入显示在保安编码软件上的一次性密码："));
    m_tipsLabel->setWordWrap(true);
    m_tipsLabel->setGeometry(20, 30, kWidth - 40, 36);
    m_textField = new QLineEdit(root);
    m_textField->setFont(Fonts::systemFontOfSize(13));
    m_textField->setEchoMode(QLineEdit::Password);
    keepFirstLineOnly(m_textField);
    m_textField->setGeometry(20, 70, kWidth - 40, 24);
    QObject::connect(m_textField, &QLineEdit::returnPressed, this, [this] { confirmAction(); });
    m_cancelButton = new QPushButton(localizedText("取消"), root);
    // The buttons sit evenly about the middle: at width 320 cancel spans 50 to 150 and confirm 170
    // to 270, leaving a gap of 20.
    m_cancelButton->setGeometry(kWidth / 2 - 110, 108, 100, 26);
    QObject::connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancelAction(); });
    m_confirmButton = new QPushButton(localizedText("确定"), root);
    m_confirmButton->setGeometry(kWidth / 2 + 10, 108, 100, 26);
    m_confirmButton->setDefault(true);
    QObject::connect(m_confirmButton, &QPushButton::clicked, this, [this] { confirmAction(); });
}

void JWX2faVC::viewWillDisappear() {
    // The password lives no longer than the panel does.
    if (m_textField) m_textField->clear();
}

void JWX2faVC::confirmAction() {
    // setButtonsEnabled does not touch the text field, so Enter can still arrive during a request
    // and has to be stopped here.
    if (m_isLoading) return;
    requestFromServer();
}

// Cancelling is ignored while a request is out, so the panel does not close under its pending
// outcome.
void JWX2faVC::cancelAction() {
    if (m_isLoading) return;
    closeWindowWithCode(DoubleAuthentication::kResponseClosed);
}

void JWX2faVC::requestFromServer() {
    const std::string password = m_textField->text().toStdString();
    // The password is checked before the held login is looked up, so a refused one costs no
    // request and leaves the panel idle with its text in place.
    if (const auto refusal = JWX2faLogin::refusalOf(password)) {
        XQPromptView::showError(QString::fromStdString(*refusal), view());
        return;
    }
    const auto held = heldLoginOrPrompt();
    // Without a held login there is nothing to verify against, and the panel has not turned busy
    // yet, so there is nothing to undo.
    if (!held) return;
    startLoading();
    JWX2faLogin::verify(held->session, held->account, password, setting(), outcomeHandler());
}

void JWX2faVC::setButtonsEnabled(bool enabled) {
    m_cancelButton->setEnabled(enabled);
    m_confirmButton->setEnabled(enabled);
}

}  // namespace kq
