/*
 * Takes the password pair from the form, checks it locally and sends it with the phone and code
 * set beforehand. While the request runs the submit button is disabled and the spinner shows; both
 * replies undo that, then success completes and failure shows a message and uncovers the skip
 * link. The replies may arrive after the controller is gone, so they reach it through a guarded
 * pointer.
 */
#include "features/account/ui/KQSetOnlyPasswordViewController.h"

#include "features/account/core/PhoneBindRules.h"
#include "features/account/core/SettingBindPhoneLogic.h"
#include "features/account/ui/JZVCaptionField.h"
#include "features/account/ui/KQSetOnlyPasswordView.h"
#include "ui/LocalizedText.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"

#include <QPointer>

namespace kq {

KQSetOnlyPasswordView* KQSetOnlyPasswordViewController::passwordView() {
    // Called for its effect: loading the view runs loadView(), which sets the pointer returned
    // below.
    view();
    return m_passwordView;
}

std::unique_ptr<QWidget> KQSetOnlyPasswordViewController::loadView() {
    auto view = std::make_unique<KQSetOnlyPasswordView>();
    // Only a borrowed pointer is kept; ownership leaves with the return value.
    m_passwordView = view.get();
    return view;
}

void KQSetOnlyPasswordViewController::viewDidLoad() {
    KQBaseViewController::viewDidLoad();
    m_passwordView->tipsLabel()->setText(localizedText(kTips));
    // The height of the tips line depends on its text, so the form is laid out again once the text
    // is set.
    m_passwordView->layoutSubViews();
    m_passwordView->submitButton()->addTarget([this] { submitButtonAction(); });
    m_passwordView->skipButton()->addTarget([this] { skipButtonAction(); });
}

void KQSetOnlyPasswordViewController::viewDidDisappear() {
    KQBaseViewController::viewDidDisappear();
    clean();
}

void KQSetOnlyPasswordViewController::clean() {
    // Without a loaded view there are no fields to empty.
    if (!m_passwordView) return;
    m_passwordView->password()->textField()->clear();
    m_passwordView->confirmPassword()->textField()->clear();
}

void KQSetOnlyPasswordViewController::submitButtonAction() {
    const std::string password = m_passwordView->password()->stringValue().toStdString();
    const std::string confirm = m_passwordView->confirmPassword()->stringValue().toStdString();
    // The rules return the key of a message, or nothing when the pair is acceptable. This check
    // comes before the button is disabled, so an early return leaves the form ready for another
    // try.
    if (const auto problem = PhoneBindRules::passwordProblem(password, confirm)) {
        XQPromptView::showError(localizedText(*problem), view());
        return;
    }
    XQButton* sender = m_passwordView->submitButton();
    // Blocks a second submission while one is running. Every path that ends the request with the
    // controller alive must enable it again, as both replies do.
    sender->setEnabled(false);
    m_passwordView->startLoading();
    // QPointer turns null when the controller is destroyed, so a late reply returns before
    // touching the form.
    QPointer<KQSetOnlyPasswordViewController> guard(this);
    SettingBindPhoneLogic::setAlonePassword(
        password, m_captcheCode, m_phone,
        [guard](std::shared_ptr<Response>) {
            if (!guard) return;
            guard->m_passwordView->stopLoading();
            guard->m_passwordView->submitButton()->setEnabled(true);
            // The form is back in its idle state before the completion runs, and nothing here is
            // used after it.
            if (guard->m_completion) guard->m_completion(true, std::nullopt);
        },
        [guard](std::shared_ptr<Response> reply) {
            if (!guard) return;
            guard->m_passwordView->stopLoading();
            guard->m_passwordView->submitButton()->setEnabled(true);
            // A missing reply and a reply with an empty message both fall back to the general
            // failure text.
            const std::string msg = reply && !reply->msg().empty() ? reply->msg() : std::string(kMsgFailed);
            XQPromptView::showError(localizedText(msg), guard->view());
            // Stays visible until the next attempt, when startLoading() hides it again.
            guard->m_passwordView->skipButton()->show();
        });
}

void KQSetOnlyPasswordViewController::skipButtonAction() {
    if (m_completion) m_completion(true, std::nullopt);
}

}  // namespace kq
