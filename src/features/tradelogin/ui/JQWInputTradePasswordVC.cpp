/*
 * Asks for the trade password and exchanges it for the encrypted form that
 * InputTradePassword::submit replies with. runModal keeps the controller on its stack, shows it in
 * an authentication panel and reads the result once the modal loop has ended. Enter and the submit
 * button both lead to submitButtonAction, whose reply either ends the loop through
 * closeWindowWithCode or leaves the form open for another try. The busy flag of the password view
 * ties these together: while it is set, a second submit and a close are turned down.
 */
#include "features/tradelogin/ui/JQWInputTradePasswordVC.h"

#include "features/tradelogin/core/InputTradePassword.h"
#include "features/tradelogin/ui/AuthenticationPanel.h"
#include "features/tradelogin/ui/JZVChangePasswordView.h"
#include "features/tradelogin/ui/OneLineInput.h"
#include "foundation/Tools.h"
#include "platform/Bundle.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/ThemeColors.h"
#include "ui/controls/JQWInputPasswordView.h"
#include "ui/controls/NSloginSecureTextField.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"

namespace kq {

JQWInputTradePasswordVC::JQWInputTradePasswordVC(std::string orgName, const TradeInstancetype& sessions,
                                                 const AppUser& user)
    : m_orgName(std::move(orgName)), m_sessions(sessions), m_user(user) {}

JQWInputTradePasswordVC::~JQWInputTradePasswordVC() = default;

int JQWInputTradePasswordVC::runModal(const TradeInstancetype& sessions, const AppUser& user,
                                      const std::string& org, const std::string& title,
                                      std::string* encrypted) {
    JQWInputTradePasswordVC controller(org, sessions, user);
    controller.setTitle(title);
    const auto panel = AuthenticationPanel::form(controller.view(), QSize(kWidth, kPanelHeight));
    const int response = AuthenticationPanel::run(*panel, controller.m_panel,
                                                  [&controller] { return controller.windowShouldClose(); });
    // The caller's string is written on success alone; after a close or a missing trade password
    // it keeps its old value. A null pointer skips the copy.
    if (response == InputTradePassword::kResponseDone && encrypted)
        *encrypted = controller.m_encryptTradePassword;
    // A loop ended with the generic stop code counts as a close, so kResponseStop itself does not
    // reach the caller.
    return response == ModalLoop::kResponseStop ? InputTradePassword::kResponseClosed : response;
}

// Before loadView has run there is no view to update; the text then waits in m_title until
// viewDidLoad applies it.
void JQWInputTradePasswordVC::setTitle(const std::string& title) {
    m_title = title;
    if (m_chgPWDView) m_chgPWDView->setTitle(QString::fromStdString(title));
}

std::unique_ptr<QWidget> JQWInputTradePasswordVC::loadView() {
    auto view = std::make_unique<JZVChangePasswordView>();
    view->resize(kWidth, kHeight);
    m_chgPWDView = view.get();
    return view;
}

void JQWInputTradePasswordVC::viewDidLoad() {
    m_chgPWDView->setTitle(QString::fromStdString(m_title));
    m_chgPWDView->newPassword()->setTitle(localizedText("交易密码"));
    // Hides the confirmation input and moves the submit button up under the first one.
    m_chgPWDView->setSetOrInputTradePass(true);
    m_chgPWDView->submitButton()->updateAttributedTitle(localizedText("提交"), std::nullopt);
    auto* field = m_chgPWDView->newPassword()->textField();
    keepFirstLineOnly(field);
    QObject::connect(field, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Typing goes on during a request, so without the busy test a keystroke would re-enable
        // the button that startLoading disabled.
        if (!m_chgPWDView->isloading()) m_chgPWDView->submitButton()->setEnabled(!text.isEmpty());
    });
    // Enter submits whatever the button's state: an empty input is told so.
    QObject::connect(field, &QLineEdit::returnPressed, this, [this] { submitButtonAction(); });
    QObject::connect(m_chgPWDView->submitButton(), &XQButton::clicked, this,
                     [this] { submitButtonAction(); });
    // No textChanged has fired for the empty field yet, so the starting state is set by hand.
    m_chgPWDView->submitButton()->setEnabled(false);
}

void JQWInputTradePasswordVC::viewWillDisappear() {
    if (m_chgPWDView) m_chgPWDView->clearInputs();
}

void JQWInputTradePasswordVC::submitButtonAction() {
    // Enter gets here even while the button is disabled, so this test is what keeps a second
    // request from going out.
    if (m_chgPWDView->isloading()) return;
    QPointer<JQWInputTradePasswordVC> guard(this);
    const auto refused = InputTradePassword::submit(
        m_sessions, m_user, m_orgName, m_chgPWDView->newPassword()->stringValue().toStdString(),
        [guard](InputTradePassword::Reply reply) {
            // The controller dies with runModal's stack frame; the guard turns null then and a
            // late reply is dropped.
            if (!guard) return;
            guard->m_chgPWDView->stopLoading();
            // stopLoading enables the button whatever the input holds, so the state is worked out
            // again after it.
            guard->m_chgPWDView->submitButton()->setEnabled(
                !guard->m_chgPWDView->newPassword()->stringValue().isEmpty());
            using Kind = InputTradePassword::Reply::Kind;
            switch (reply.kind) {
            case Kind::Encrypted:
                // Stored before the loop is stopped, because runModal copies it as soon as the
                // loop returns.
                guard->m_encryptTradePassword = reply.value;
                guard->closeWindowWithCode(InputTradePassword::kResponseDone);
                break;
            case Kind::NoTradePassword:
                guard->closeWindowWithCode(InputTradePassword::kResponseNoTradePassword);
                break;
            case Kind::Refused:
                Tools::showAlertInGCD(reply.value);
                break;
            case Kind::Ignored:
                break;
            }
        });
    // A returned text is a refusal to show at once, and the form stays idle. Without one the
    // request is under way and the view turns busy.
    if (refused) {
        showErrorMessage(*refused);
        return;
    }
    m_chgPWDView->startLoading();
}

void JQWInputTradePasswordVC::showErrorMessage(const std::string& text) {
    Tools::showAlertWithErrorMsg(text, LocalizedString("提示"), std::nullopt);
}

// Refuses to close while a request is out, so its reply still finds the prompt; otherwise ends the
// loop with the closed code.
bool JQWInputTradePasswordVC::windowShouldClose() {
    if (m_chgPWDView && m_chgPWDView->isloading()) {
        XQPromptView::showError(localizedText("正在请求中..."), view());
        return false;
    }
    m_response = InputTradePassword::kResponseClosed;
    ModalLoop::stop(InputTradePassword::kResponseClosed);
    return true;
}

void JQWInputTradePasswordVC::closeWindowWithCode(int code) {
    m_response = code;
    ModalLoop::stop(code);
    if (m_panel) m_panel->hide();
}

}  // namespace kq
