/*
 * Runs the password reset form as a modal panel and turns the user's input into calls on
 * JQWPasswordReset, which answers through callbacks. runModal keeps the controller on its stack,
 * fills in the opener's values and blocks in the modal loop until windowShouldClose or
 * closeWindowWithCode stops it. The view's isloading flag marks a reset in flight; while it is
 * set, a second submit, button updates and closing by the user are refused. Callbacks hold a
 * QPointer to the controller and do nothing once it is gone.
 */
#include "features/tradelogin/ui/jqw/JQWRegisterViewController.h"

#include "features/tradelogin/core/jqw/JQWPasswordReset.h"
#include "features/tradelogin/ui/jqw/JQWInputs.h"
#include "features/tradelogin/ui/jqw/JQWPopUpButton.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/JQWTradeConfig.h"
#include "foundation/Tools.h"
#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQIndicatorView.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"

#include <QAbstractButton>
#include <QTimer>

namespace kq {
namespace {

constexpr int kRegisterSideMargin = 26;
constexpr int kPhoneHeight = 35;
constexpr int kRegisterRowHeight = 36;
constexpr int kGap = 12;
constexpr int kRegisterButtonHeight = 34;

// The broker's own password tip for the current language, or nothing.
std::optional<QString> loginPassTip(const std::string& org, const AppUser& user, const AppSetting& setting) {
    const auto config = user.tradeConfigForOrg(org);
    const auto table = setting.lanTable();
    if (!config || !table) {
        return std::nullopt;
    }
    const auto& tips = config->PasswordTips();
    // Each level is tested before it is subscripted, because these are const references and a
    // missing key cannot be added by operator[].
    if (!tips.is_object() || !tips.contains(*table) || !tips[*table].is_object()) {
        return std::nullopt;
    }
    const auto& entry = tips[*table];
    if (!entry.contains("loginPass") || !entry["loginPass"].is_string()) {
        return std::nullopt;
    }
    const auto text = entry["loginPass"].get<std::string>();
    // An empty text counts as no tip, so the caller's value_or falls back to the general one.
    return text.empty() ? std::nullopt : std::optional<QString>(QString::fromStdString(text));
}

}  // namespace

JQWRegisterView::JQWRegisterView(const AppSetting& setting, QWidget* parent)
    : JZVFrameView(parent), m_setting(setting) {
    resize(kWidth, kHeight);
    // Called from this constructor's body, where virtual calls already reach this class's
    // addSubViews and layoutSubViews; from the base constructor they would not.
    finishSetUp();
}

void JQWRegisterView::addSubViews() {
    m_phoneNumber = new JQWInputPhoneNumTextView(m_setting, this);
    m_verifyCode = new JQWInputView(this);
    m_password = new JQWInputPasswordRow(this);
    m_confirmPassword = new JQWInputPasswordRow(this);
    m_submitButton =
        XQButton::highlightButtonWithTitle(localizedText("提交"), ThemeColors::colorWithName("g-blue"),
                                           TextAttributes{Fonts::systemFontOfSize(16), QColor(Qt::white)})
            .release();
    // release() gave up the smart pointer's ownership, so this parent is now what deletes the
    // button.
    m_submitButton->setParent(this);
    m_loadingView = new KQIndicatorView(this, KQIndicatorView::kSmallControlSize);
    m_loadingView->hide();
}

// Stacks the rows from 16 pixels below the title bar. At the width of 400 each row is 400 - 52 =
// 348 wide; counted from the title bar, the phone row starts at 16, the other three at 63, 111 and
// 159, and the button at 211.
void JQWRegisterView::layoutSubViews() {
    const int inputWidth = width() - 2 * kRegisterSideMargin;
    int top = frameHeight() + 16;
    m_phoneNumber->setGeometry(kRegisterSideMargin, top, inputWidth, kPhoneHeight);
    top += kPhoneHeight + kGap;
    for (QWidget* row : {static_cast<QWidget*>(m_verifyCode), static_cast<QWidget*>(m_password),
                         static_cast<QWidget*>(m_confirmPassword)}) {
        row->setGeometry(kRegisterSideMargin, top, inputWidth, kRegisterRowHeight);
        top += kRegisterRowHeight + kGap;
    }
    // The loop has already added a gap after the last row; it is taken back here so that 16
    // replaces it instead of adding to it.
    m_submitButton->setGeometry(kRegisterSideMargin, top - kGap + 16, inputWidth, kRegisterButtonHeight);
    // Centres the 20 × 20 spinner on the button, so the button's geometry has to be set first.
    m_loadingView->setGeometry(QRect(m_submitButton->geometry().center() - QPoint(10, 10), QSize(20, 20)));
}

// Blanks the button's title so that the spinner, a sibling raised above it, shows alone in its
// place.
void JQWRegisterView::startLoading() {
    m_isloading = true;
    m_submitButton->setEnabled(false);
    m_submitButton->updateAttributedTitle(QString(), std::nullopt);
    m_loadingView->show();
    m_loadingView->raise();
    m_loadingView->startLoading();
}

void JQWRegisterView::stopLoading() {
    m_isloading = false;
    m_submitButton->setEnabled(true);
    // The title is looked up again because startLoading overwrote it with an empty string.
    m_submitButton->updateAttributedTitle(localizedText("提交"), std::nullopt);
    m_loadingView->stopLoading();
    m_loadingView->hide();
}

// m_reset is created from the member m_org, not from the parameter, which has been moved from by
// then. This relies on m_org being declared before m_reset.
JQWRegisterViewController::JQWRegisterViewController(std::string org, std::shared_ptr<ServerHost> serverHost,
                                                     const AppUser& user, const AppSetting& setting)
    : m_org(std::move(org)),
      m_user(user),
      m_setting(setting),
      m_reset(JQWPasswordReset::create(m_org, std::move(serverHost))) {}

JQWRegisterViewController::~JQWRegisterViewController() {
    // m_reset is shared, so dropping this reference need not destroy it; the session is closed
    // explicitly. After runModal this is a repeated call, so disconnect() has to tolerate being
    // called more than once.
    m_reset->disconnect();
}

int JQWRegisterViewController::runModal(const std::string& org, const std::shared_ptr<ServerHost>& serverHost,
                                        const AppUser& user, const AppSetting& setting,
                                        const JQWAreaRows& rows, int64_t selectedIndex,
                                        const QString& number) {
    JQWRegisterViewController controller(org, serverHost, user, setting);
    controller.setTitle(LocalizedString("重置密码"));
    // The panel is declared after the controller and so is destroyed before it, while the
    // controller that the form's handlers point to still exists.
    auto panel = Panel::panelWithViewController(std::unique_ptr<QWidget>(controller.view()), QRect());
    panel->resize(JQWRegisterView::kWidth, JQWRegisterView::kHeight);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
    controller.m_panel = panel.get();
    auto* phone = controller.registerView()->phoneNumber();
    // The rows go in before the selection, since the index refers to them.
    phone->popUpButton()->setItems(rows);
    phone->popUpButton()->selectItemAtIndex(selectedIndex);
    phone->setStringValue(number);
    // Text set by the program does not emit textEdited, so the handlers from viewDidLoad have not
    // run and both buttons are brought up to date by hand.
    phone->verifyCodeButton()->button()->setEnabled(!number.isEmpty());
    controller.updateButtons();
    panel->setWindowShouldClose([&controller] { return controller.windowShouldClose(); });
    const int response = ModalLoop::run(panel.get());
    // The handler refers to the local controller, so it is removed as soon as the loop ends.
    panel->setWindowShouldClose(nullptr);
    controller.m_panel = nullptr;
    controller.m_reset->disconnect();
    // Callers get 0 for a plain stop, the same code windowShouldClose uses, and 1 when the panel
    // closes itself after a successful reset.
    return response == ModalLoop::kResponseStop ? 0 : response;
}

// May be called before the view exists, as runModal does; the title then waits in m_title until
// viewDidLoad applies it.
void JQWRegisterViewController::setTitle(const std::string& title) {
    m_title = title;
    if (m_view) {
        m_view->setTitle(QString::fromStdString(title));
    }
}

JQWRegisterView* JQWRegisterViewController::registerView() {
    // Called for its side effect: loading the view runs loadView, which sets m_view.
    view();
    return m_view;
}

std::unique_ptr<QWidget> JQWRegisterViewController::loadView() {
    auto view = std::make_unique<JQWRegisterView>(m_setting);
    // m_view only observes the form; ownership leaves with the returned pointer.
    m_view = view.get();
    return view;
}

void JQWRegisterViewController::viewDidLoad() {
    m_view->setTitle(QString::fromStdString(m_title));
    auto* phone = m_view->phoneNumber();
    // Only the user's edits count: text the opener puts in is read when the buttons are updated.
    QObject::connect(phone->textField(), &QLineEdit::textEdited, this, [this](const QString& text) {
        // An SMS code belongs to the number it was requested for, so clearing the number drops the
        // code too, and updateButtons then turns submit off.
        if (text.isEmpty()) {
            m_view->verifyCode()->setStringValue(QString());
        }
        m_view->phoneNumber()->verifyCodeButton()->button()->setEnabled(!text.isEmpty());
        updateButtons();
    });
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (JQWInputRow* row :
         {static_cast<JQWInputRow*>(m_view->verifyCode()), static_cast<JQWInputRow*>(m_view->password()),
          static_cast<JQWInputRow*>(m_view->confirmPassword())}) {
        QObject::connect(row->textField(), &QLineEdit::textEdited, this, [this] { updateButtons(); });
    }
    QObject::connect(phone->verifyCodeButton()->button(), &QAbstractButton::clicked, this,
                     [this] { getVerifyCode(); });
    // Makes the end of the resend countdown arrive in didFinishedCount.
    phone->verifyCodeButton()->setDelegate(this);
    m_view->submitButton()->addTarget([this] { submitButtonAction(); });
    phone->setPlaceholdString(localizedText("手机号码"));
    m_view->verifyCode()->setTitle(localizedText("验证码"));
    m_view->verifyCode()->setPlaceholdString(localizedText("请输入短信验证码"));
    m_view->password()->setTitle(localizedText("新密码"));
    m_view->confirmPassword()->setTitle(localizedText("再次确认"));
    const QString tip = loginPassTip(m_org, m_user, m_setting).value_or(localizedText("JQW_Password_Tips"));
    m_view->password()->setPlaceholdString(tip);
    m_view->confirmPassword()->setPlaceholdString(tip);
    updateButtons();
}

// Submit needs all four fields filled. Only emptiness is tested here; whether the two passwords
// agree is left to resetPassword. During a reset it returns early, or typing would re-enable the
// button that startLoading turned off.
void JQWRegisterViewController::updateButtons() {
    if (m_view->isloading()) {
        return;
    }
    m_view->submitButton()->setEnabled(
        !m_view->phoneNumber()->stringValue().isEmpty() && !m_view->verifyCode()->stringValue().isEmpty() &&
        !m_view->password()->stringValue().isEmpty() && !m_view->confirmPassword()->stringValue().isEmpty());
}

// Requests an SMS code for the number and region, with a missing region sent as an empty string.
// The button goes off at once so that one click makes one request; what turns it on again depends
// on the answer.
void JQWRegisterViewController::getVerifyCode() {
    auto* phone = m_view->phoneNumber();
    auto* button = phone->verifyCodeButton();
    button->button()->setEnabled(false);
    button->startLoading();
    QPointer<JQWRegisterViewController> guard(this);
    m_reset->getVerifyCode(phone->stringValue().toStdString(), phone->currentRegionCode().value_or(""),
                           [guard](bool sent, std::string message) {
                               if (!guard) {
                                   return;
                               }
                               auto* codeButton = guard->m_view->phoneNumber()->verifyCodeButton();
                               codeButton->stopLoading();
                               // After a successful send the button stays disabled while the
                               // countdown runs, and didFinishedCount enables it. A failure
                               // enables it right away so the user can retry.
                               if (sent) {
                                   codeButton->startTimer();
                                   return;
                               }
                               codeButton->button()->setEnabled(true);
                               Tools::showAlertWithErrorMsg(message, LocalizedString("提示"), std::nullopt);
                           });
}

void JQWRegisterViewController::didFinishedCount() {
    // The number may have been cleared during the countdown, so it is tested again rather than
    // simply enabling the button.
    m_view->phoneNumber()->verifyCodeButton()->button()->setEnabled(
        !m_view->phoneNumber()->stringValue().isEmpty());
}

// Sends the reset and locks the form until the answer comes. A false result from resetPassword is
// shown as two differing passwords, and the form stays editable.
void JQWRegisterViewController::submitButtonAction() {
    if (m_view->isloading()) {
        return;
    }
    auto* phone = m_view->phoneNumber();
    QPointer<JQWRegisterViewController> guard(this);
    const bool sent = m_reset->resetPassword(
        phone->stringValue().toStdString(), m_view->verifyCode()->stringValue().toStdString(),
        m_view->password()->stringValue().toStdString(),
        m_view->confirmPassword()->stringValue().toStdString(), phone->currentRegionCode().value_or(""),
        [guard](bool done, std::string message) {
            if (!guard) {
                return;
            }
            // The form is unlocked before the result is looked at, so success and failure both
            // leave it usable and the window closable.
            guard->m_view->phoneNumber()->popUpButton()->setEnabled(true);
            guard->m_view->stopLoading();
            if (done) {
                XQPromptView::showSuccess(localizedText("重置成功"), guard->view());
                // Leaves the success prompt visible for two seconds. The controller is the timer's
                // context, so if the user closes the panel sooner and the controller is destroyed,
                // Qt drops the call.
                QTimer::singleShot(kCloseDelayMilliseconds, Qt::PreciseTimer, guard.data(), [guard] {
                    if (guard) {
                        guard->closeWindowWithCode(1);
                    }
                });
                return;
            }
            Tools::showAlertWithErrorMsg(message, LocalizedString("提示"), std::nullopt);
        });
    if (!sent) {
        XQPromptView::showError(localizedText("两次输入的新密码不一致"), view());
        return;
    }
    // Locking happens only after resetPassword has returned, which relies on the callback arriving
    // later: an answer given inside the call would be unlocked first and locked here afterwards.
    phone->popUpButton()->setEnabled(false);
    m_view->startLoading();
}

// Refuses to close while a reset is in flight, so its outcome reaches the user. A pending SMS code
// request does not count, because only submitting sets isloading.
bool JQWRegisterViewController::windowShouldClose() {
    if (m_view && m_view->isloading()) {
        XQPromptView::showError(localizedText("正在请求中..."), view());
        return false;
    }
    m_reset->disconnect();
    ModalLoop::stop(0);
    return true;
}

// Closes from code without asking windowShouldClose. The code becomes runModal's result; m_panel
// is null outside runModal, hence the test.
void JQWRegisterViewController::closeWindowWithCode(int code) {
    m_reset->disconnect();
    ModalLoop::stop(code);
    if (m_panel) {
        m_panel->hide();
    }
}

}  // namespace kq
