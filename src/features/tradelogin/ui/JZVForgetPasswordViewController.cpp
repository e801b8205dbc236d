/*
 * Takes a new trade password typed twice and has SetTradePassword::submit send it. runModal owns
 * the controller for the length of the modal loop and returns its code: 1 after an accepted
 * password, 0 after a close. The two inputs steer the submit button through updateSubmitEnabled,
 * and the busy flag of the password view suspends that update, further submits and closing while a
 * request is out.
 */
#include "features/tradelogin/ui/JZVForgetPasswordViewController.h"

#include "features/tradelogin/core/SetTradePassword.h"
#include "features/tradelogin/ui/AuthenticationPanel.h"
#include "features/tradelogin/ui/JZVChangePasswordView.h"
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

JZVForgetPasswordViewController::JZVForgetPasswordViewController(std::string orgName,
                                                                 const TradeInstancetype& sessions,
                                                                 const AppUser& user)
    : m_orgName(std::move(orgName)), m_sessions(sessions), m_user(user) {}

int JZVForgetPasswordViewController::runModal(const TradeInstancetype& sessions, const AppUser& user,
                                              const std::string& org, const std::string& title) {
    JZVForgetPasswordViewController controller(org, sessions, user);
    controller.setTitle(title);
    const auto panel = AuthenticationPanel::form(controller.view(), QSize(kWidth, kHeight));
    const int response = AuthenticationPanel::run(*panel, controller.m_panel,
                                                  [&controller] { return controller.windowShouldClose(); });
    // The generic stop code is folded into 0, the same answer as a close by the user.
    return response == ModalLoop::kResponseStop ? 0 : response;
}

void JZVForgetPasswordViewController::setTitle(const std::string& title) {
    m_title = title;
    // The view exists from loadView on; a title set earlier is applied by viewDidLoad.
    if (m_chgPWDView) m_chgPWDView->setTitle(QString::fromStdString(title));
}

std::unique_ptr<QWidget> JZVForgetPasswordViewController::loadView() {
    auto view = std::make_unique<JZVChangePasswordView>();
    view->resize(kWidth, kHeight);
    m_chgPWDView = view.get();
    return view;
}

void JZVForgetPasswordViewController::viewDidLoad() {
    m_chgPWDView->setTitle(QString::fromStdString(m_title));
    // Either input can complete or break the pair, so both are watched.
    for (auto* input : {m_chgPWDView->newPassword(), m_chgPWDView->confirmPassword()}) {
        QObject::connect(input->textField(), &QLineEdit::textChanged, this,
                         [this] { updateSubmitEnabled(); });
    }
    QObject::connect(m_chgPWDView->submitButton(), &XQButton::clicked, this,
                     [this] { submitButtonAction(); });
    // Both inputs start empty, so this first call leaves the button disabled.
    updateSubmitEnabled();
}

void JZVForgetPasswordViewController::viewWillDisappear() {
    // Clearing also fires textChanged, so an idle form ends up with its button disabled.
    if (m_chgPWDView) m_chgPWDView->clearInputs();
}

// Asks just for text in both inputs: "123456" with an empty second input keeps the button
// disabled, while "123456" with "12" enables it. What else may be wrong with the pair is left to
// submit, which answers with a text to show.
void JZVForgetPasswordViewController::updateSubmitEnabled() {
    if (m_chgPWDView->isloading()) return;
    m_chgPWDView->submitButton()->setEnabled(!m_chgPWDView->newPassword()->stringValue().isEmpty() &&
                                             !m_chgPWDView->confirmPassword()->stringValue().isEmpty());
}

void JZVForgetPasswordViewController::submitButtonAction() {
    if (m_chgPWDView->isloading()) return;
    QPointer<JZVForgetPasswordViewController> guard(this);
    const auto refused = SetTradePassword::submit(
        m_sessions, m_user, m_orgName, m_chgPWDView->newPassword()->stringValue().toStdString(),
        m_chgPWDView->confirmPassword()->stringValue().toStdString(), [guard](SetTradePassword::Reply reply) {
            // The guard is null once the controller is gone, and the reply is then dropped.
            if (!guard) return;
            // The order matters: updateSubmitEnabled returns early while the view is busy, and
            // stopLoading enables the button without looking at the inputs.
            guard->m_chgPWDView->stopLoading();
            guard->updateSubmitEnabled();
            if (reply.kind == SetTradePassword::Reply::Kind::Accepted) {
                guard->closeWindowWithCode(1);
            } else if (reply.kind == SetTradePassword::Reply::Kind::Refused) {
                // The panel stays open with both inputs as typed, so the user can correct them and
                // submit again.
                guard->showErrorMessage(reply.message);
            }
        });
    // A text returned straight away means the input was turned down; the view must not turn busy
    // then, as the button would stay disabled behind a spinner.
    if (refused) {
        showErrorMessage(*refused);
        return;
    }
    m_chgPWDView->startLoading();
}

void JZVForgetPasswordViewController::showErrorMessage(const std::string& text) {
    Tools::showAlertWithErrorMsg(text, LocalizedString("提示"), std::nullopt);
}

// A close during a request is answered with a notice and refused; otherwise the loop ends with 0.
bool JZVForgetPasswordViewController::windowShouldClose() {
    if (m_chgPWDView && m_chgPWDView->isloading()) {
        XQPromptView::showError(localizedText("正在请求中..."), view());
        return false;
    }
    m_response = 0;
    ModalLoop::stop(0);
    return true;
}

// Ends the loop from code rather than from the window's close button, so the panel has to be
// hidden here as well.
void JZVForgetPasswordViewController::closeWindowWithCode(int code) {
    m_response = code;
    ModalLoop::stop(code);
    if (m_panel) m_panel->hide();
}

}  // namespace kq
