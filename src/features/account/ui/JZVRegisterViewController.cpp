/*
 * Runs the phone-binding screen: it checks the number and the code as they are typed, asks for a
 * captcha before requesting the SMS code, and then submits the binding. The captcha answer and any
 * other account's id are kept in members between the request and the submission. When the binding
 * succeeds, a user without a password gets the password sheet before the completion runs. Both
 * sheets share m_sheet, and replies arrive through callbacks that hold a QPointer, so one that
 * comes after the controller is gone does nothing.
 */
#include "features/account/ui/JZVRegisterViewController.h"

#include "features/account/core/PhoneBindRules.h"
#include "features/account/core/ResponseBindMobile.h"
#include "features/account/core/SettingBindPhoneLogic.h"
#include "features/account/ui/AccountNavigationController.h"
#include "features/account/ui/JZVCaptionField.h"
#include "features/account/ui/JZVPhoneNumberTextField.h"
#include "features/account/ui/JZVRegisterView.h"
#include "features/account/ui/KQGraphicCodeViewController.h"
#include "features/account/ui/KQSetOnlyPasswordViewController.h"
#include "foundation/AppUser.h"
#include "foundation/Tools.h"
#include "platform/Bundle.h"
#include "ui/LocalizedText.h"
#include "ui/controls/JZVPopUpButton.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"

#include <QAbstractButton>
#include <QPointer>

namespace kq {

JZVRegisterViewController::~JZVRegisterViewController() {
    // AccountSheet has no destructor of its own, and its panel and shade belong to the window, so
    // they would outlive this controller without this call.
    m_sheet.end();
}

void JZVRegisterViewController::setTitle(const QString& title) {
    // The title is kept so that one set before the view exists is applied in viewDidLoad().
    m_title = title;
    if (m_registerView) {
        m_registerView->windowTitleLabel()->setText(title);
        m_registerView->layoutSubViews();
    }
}

void JZVRegisterViewController::setTipsStringValue(const QString& text) {
    // The text is not stored, so a caller has to get the form first, for example through
    // registerView().
    if (!m_registerView) return;
    m_registerView->tipsLabel()->setText(text);
    m_registerView->layoutSubViews();
}

JZVRegisterView* JZVRegisterViewController::registerView() {
    // Called for its effect: loading the view runs loadView(), which sets m_registerView.
    view();
    return m_registerView;
}

std::unique_ptr<QWidget> JZVRegisterViewController::loadView() {
    auto view = std::make_unique<JZVRegisterView>();
    // This is a borrowed pointer; the view itself is owned by whoever receives the return value.
    m_registerView = view.get();
    return view;
}

void JZVRegisterViewController::viewDidLoad() {
    KQBaseViewController::viewDidLoad();
    JZVRegisterView* form = m_registerView;
    // Only the user's edits count; text set here does not re-evaluate the buttons.
    QObject::connect(form->phoneNumber()->textField(), &QLineEdit::textEdited, this,
                     [this](const QString& text) {
                         if (text.isEmpty()) m_registerView->verifyCode()->setStringValue(QString());
                         m_phoneValid = isValidPhoneNumber(text);
                         m_registerView->verifyCodeButton()->button()->setEnabled(m_phoneValid);
                         updateSubmit();
                     });
    QObject::connect(form->verifyCode()->textField(), &QLineEdit::textEdited, this,
                     [this](const QString& text) {
                         m_codeValid = isValidVerifyCode(text);
                         updateSubmit();
                     });
    // QComboBox emits activated only for a choice by the user, even of the entry already chosen,
    // so picking the same area again also empties the form.
    QObject::connect(form->phoneNumber()->popUpButton(), qOverload<int>(&QComboBox::activated), this,
                     [this](int) { clean(); });
    QObject::connect(form->verifyCodeButton()->button(), &QAbstractButton::clicked, this,
                     [this] { getVerifyCode(); });
    form->submitButton()->addTarget([this] { submitButtonAction(); });
    form->verifyCodeButton()->setDelegate(this);
    form->windowTitleLabel()->setText(m_title);
    form->layoutSubViews();
    // No edit has been signalled yet, so the flags and both buttons get their first state from the
    // text present now.
    m_phoneValid = isValidPhoneNumber(form->phoneNumber()->stringValue());
    m_codeValid = isValidVerifyCode(form->verifyCode()->stringValue());
    form->verifyCodeButton()->button()->setEnabled(m_phoneValid);
    updateSubmit();
}

void JZVRegisterViewController::viewWillDisappear() {
    KQBaseViewController::viewWillDisappear();
    if (m_registerView) m_registerView->verifyCodeButton()->stopTimer();
}

void JZVRegisterViewController::updateSubmit() {
    // Both flags are remembered results, so code that changes a field with setText() has to bring
    // them up to date itself.
    m_registerView->submitButton()->setEnabled(m_phoneValid && m_codeValid);
}

bool JZVRegisterViewController::isValidPhoneNumber(const QString& text) const {
    const auto* form = m_registerView;
    // The rule gets the chosen area and whether the countdown is running as well as the digits.
    return PhoneBindRules::isValidPhoneNumber(text.toStdString(), form->phoneNumber()->selectedIndex(),
                                              form->verifyCodeButton()->isCounting());
}

bool JZVRegisterViewController::isValidVerifyCode(const QString& text) {
    return PhoneBindRules::isValidVerifyCode(text.toStdString());
}

// This overload only opens the captcha; the one with three parameters sends the request once the
// captcha is solved.
void JZVRegisterViewController::getVerifyCode() {
    showGraphicView();
}

void JZVRegisterViewController::showGraphicView() {
    auto* captcha = new KQGraphicCodeViewController();
    captcha->setParent(this);
    QPointer<JZVRegisterViewController> guard(this);
    captcha->setCompletion([guard](bool success, const std::optional<QString>& text) {
        if (!guard) return;
        // end() defers the deletion of the captcha controller, which holds this callback, so the
        // rest of the callback can still run.
        guard->m_sheet.end();
        if (success) {
            // Kept beyond this request, because the submission and the password sheet send it
            // again.
            guard->m_captchecode = text.value_or(QString()).toStdString();
            // The first request names no other account; an id is passed only after the user
            // confirms the question about an existing binding.
            guard->getVerifyCode(guard->m_registerView->verifyCodeButton()->button(), guard->m_captchecode,
                                 "");
        } else if (text && !text->isEmpty()) {
            XQPromptView::showError(*text, guard->view());
        }
    });
    m_sheet.begin(view(), captcha);
}

// Sends the request for the SMS code. On success the button stays disabled while the countdown
// runs, and didFinishedCount() enables it again; on failure it is enabled at once. If the number
// is already bound to another account, the user is asked and the method calls itself with that
// account's id.
void JZVRegisterViewController::getVerifyCode(QAbstractButton* sender,
                                              const std::optional<std::string>& captchecode,
                                              const std::string& outUid) {
    // The button is tracked apart from the controller, because it may be destroyed while the
    // request is under way.
    QPointer<QAbstractButton> button(sender);
    if (button) button->setEnabled(false);
    m_registerView->verifyCodeButton()->startLoading();
    QPointer<JZVRegisterViewController> guard(this);
    const std::string phone = m_registerView->phoneNumber()->stringValue().toStdString();
    SettingBindPhoneLogic::setPhone(
        phone, captchecode, outUid,
        [guard](std::shared_ptr<Response>) {
            if (!guard) return;
            guard->m_registerView->verifyCodeButton()->stopLoading();
            guard->m_registerView->verifyCodeButton()->startTimer();
        },
        [guard, button](std::shared_ptr<Response> reply) {
            if (!guard) return;
            guard->m_registerView->verifyCodeButton()->stopLoading();
            if (button) button->setEnabled(true);
            // Results other than the already-bound one end here, with a message only if the reply
            // carries one.
            if (reply->result() != ResponseBindMobile::kResultAlreadyBound) {
                if (!reply->msg().empty())
                    XQPromptView::showError(localizedText(reply->msg()), guard->view());
                return;
            }
            const QString message =
                reply->msg().empty() ? localizedText(kMsgAlreadyBound) : localizedText(reply->msg());
            // The callback receives the base type; if the reply is not a ResponseBindMobile the id
            // stays empty and the message is shown as a plain error.
            const auto bind = std::dynamic_pointer_cast<ResponseBindMobile>(reply);
            const std::string other = bind ? bind->outUid().value_or("") : std::string();
            if (other.empty()) {
                XQPromptView::showError(message, guard->view());
                return;
            }
            // submitButtonAction() sends this id along with the code.
            guard->m_outUid = other;
            const std::string question = PhoneBindRules::alreadyBoundQuestion(
                LocalizedString("Personal_sjzhyb"), other, LocalizedString("Personal_warningLongSuffix"),
                LocalizedString("Personal_warningShortSuffix"));
            const int answer = Tools::showAlertWithWarnMsg(question, LocalizedString("提示"),
                                                           LocalizedString("确定"), LocalizedString("取消"));
            // The guard is tested again because the controller may have gone while the alert was
            // open. With the id "123" and answer 1, the request is repeated with no captcha and
            // "123" as outUid.
            if (answer == 1 && guard) {
                guard->getVerifyCode(button, std::nullopt, other);
            }
        });
}

// Locks submit, the area pop-up and the back button for the length of the request. Both replies
// have to release the pop-up and back button and stop the spinner, or the form would stay locked.
void JZVRegisterViewController::submitButtonAction() {
    JZVRegisterView* form = m_registerView;
    form->submitButton()->setEnabled(false);
    form->phoneNumber()->popUpButton()->setEnabled(false);
    form->startLoading();
    setBackButtonEnabled(false);
    const std::string phone = form->phoneNumber()->stringValue().toStdString();
    QPointer<JZVRegisterViewController> guard(this);
    SettingBindPhoneLogic::setPhoneCaptchecodeVerifyCode(
        phone, m_captchecode, form->verifyCode()->stringValue().toStdString(), false, m_outUid,
        [guard, phone](std::shared_ptr<Response>) {
            if (!guard) return;
            guard->m_registerView->phoneNumber()->popUpButton()->setEnabled(true);
            guard->setBackButtonEnabled(true);
            guard->m_registerView->stopLoading();
            guard->m_user.setMobilePhone(phone);
            // clean() leaves m_captchecode alone, which showOnlyPasswordView() still passes on.
            guard->clean();
            // With a password set the flow ends here; otherwise the completion waits until the
            // password sheet reports success.
            if (guard->m_user.hasPass() == 1) {
                if (guard->m_compliton) guard->m_compliton();
            } else {
                guard->showOnlyPasswordView(phone);
            }
        },
        [guard](std::shared_ptr<Response> reply) {
            if (!guard) return;
            JZVRegisterView* view = guard->m_registerView;
            // The fields keep their text after a failure, so the same input can be submitted again
            // without an edit.
            view->submitButton()->setEnabled(true);
            view->phoneNumber()->popUpButton()->setEnabled(true);
            guard->setBackButtonEnabled(true);
            view->stopLoading();
            if (!reply->msg().empty()) XQPromptView::showError(localizedText(reply->msg()), guard->view());
        });
}

// Opens the last step in the same m_sheet, handing over the bound number and the captcha answer.
// The completion runs only on success; a failure closes the sheet and shows its text, if there is
// one.
void JZVRegisterViewController::showOnlyPasswordView(const std::string& phone) {
    auto* sheet = new KQSetOnlyPasswordViewController();
    sheet->setParent(this);
    sheet->setPhone(phone);
    sheet->setCaptcheCode(m_captchecode);
    QPointer<JZVRegisterViewController> guard(this);
    sheet->setCompletion([guard](bool success, const std::optional<QString>& text) {
        if (!guard) return;
        guard->m_sheet.end();
        if (success) {
            if (guard->m_compliton) guard->m_compliton();
        } else if (text && !text->isEmpty()) {
            XQPromptView::showError(*text, guard->view());
        }
    });
    m_sheet.begin(view(), sheet);
}

void JZVRegisterViewController::didFinishedCount() {
    // The test here is only that the field is not empty; the full check of the number comes with
    // the user's next edit.
    m_registerView->verifyCodeButton()->button()->setEnabled(
        !m_registerView->phoneNumber()->stringValue().isEmpty());
}

void JZVRegisterViewController::clean() {
    JZVRegisterView* form = m_registerView;
    if (!form) return;
    // setText() does not emit textEdited, so the handlers stay quiet and the flags and submit have
    // to be reset by hand below.
    form->phoneNumber()->textField()->setText(QString());
    form->verifyCode()->textField()->setText(QString());
    form->verifyCodeButton()->clean();
    // Both fields are empty now: an earlier validity must not enable submit once a code is typed.
    m_phoneValid = false;
    m_codeValid = false;
    form->submitButton()->setEnabled(false);
    form->phoneNumber()->textField()->setFocus();
}

void JZVRegisterViewController::setBackButtonEnabled(bool enabled) {
    // The cast gives null when the parent is absent or of another type, and the call then has no
    // effect.
    if (auto* navigation = dynamic_cast<AccountNavigationController*>(parentViewController())) {
        navigation->setBackEnabled(enabled);
    }
}

}  // namespace kq
