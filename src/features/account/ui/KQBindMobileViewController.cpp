/*
 * Lets the user bind a mobile number: choose an area, enter the number, request an SMS code, enter
 * it and submit. Edits feed two validity flags, and these with the non-empty checks decide when
 * the bind button works. The code request and the bind request each disable their button before
 * sending and restore it on failure; a sent code starts a one-second countdown on the code button
 * instead. Replies hold a weak pointer to m_alive and return early once the screen is gone. A
 * successful bind stores the number in the user record, clears the form and runs the completion
 * last.
 */
#include "features/account/ui/KQBindMobileViewController.h"

#include "features/account/core/PhoneBindRules.h"
#include "features/account/core/SettingBindPhoneLogic.h"
#include "features/account/ui/AccountNavigationController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/OBCConvertor.h"
#include "http/Response.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/KQIndicatorView.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace kq {
namespace {

constexpr int kBindRowGap = 22;
constexpr int kBindTopMargin = 28;
constexpr int kPopUpWidth = 56;
constexpr int kPopUpHeight = 17;
constexpr int kGetCodeWidth = 70;
constexpr int kGetCodeHeight = 22;
constexpr int kBindWidth = 120;
constexpr int kBindHeight = 25;
constexpr int kBindSpinnerSide = 60;
constexpr int kBindCaptionHeight = 17;
constexpr int kBindFieldHeight = 22;

// The screen is white in every skin: its texts are dark whatever the skin's palette says.
const QColor kBindTextColor{51, 51, 51};

// Sets one colour for several roles because the widgets read different ones: labels use
// WindowText, line edits use Text, Base and PlaceholderText, and buttons use ButtonText and
// Button. A role left out would keep the skin's colour on the white screen.
void bindPaintOnWhite(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, kBindTextColor);
    palette.setColor(QPalette::Text, kBindTextColor);
    palette.setColor(QPalette::ButtonText, kBindTextColor);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Button, Qt::white);
    palette.setColor(QPalette::PlaceholderText, QColor(169, 169, 169));
    widget->setPalette(palette);
}

QLabel* bindCaption(QWidget* root, std::string_view key) {
    auto* label = new QLabel(localizedText(key), root);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bindPaintOnWhite(label);
    return label;
}

TextAttributes bindButtonAttributes() {
    return TextAttributes{Fonts::systemFontOfSize(12), QColor(Qt::white)};
}

}  // namespace

// Both arguments are kept by reference and have to outlive the screen.
KQBindMobileViewController::KQBindMobileViewController(AppUser& user, const AppSetting& setting)
    : m_user(user), m_setting(setting) {}

// Pending replies keep only weak pointers to m_alive, so they find it expired after the screen has
// released it and do not touch the destroyed object.
KQBindMobileViewController::~KQBindMobileViewController() {
    *m_alive = false;
}

void KQBindMobileViewController::setBackgroundColor() {
    ViewHelpers::setBackgroundColor(view(), QColor(Qt::white));
}

void KQBindMobileViewController::addSubViews() {
    QWidget* root = view();
    root->resize(kWidth, kHeight);
    m_userNameLabel = bindCaption(root, "用户名");
    m_userNameTextField = new QLabel(root);
    bindPaintOnWhite(m_userNameTextField);
    m_mobileLabel = bindCaption(root, "手机号");
    m_popUpButton = new QPushButton(root);
    // In a panel the first push button would take Return as its own and open the areas over the number.
    m_popUpButton->setAutoDefault(false);
    bindPaintOnWhite(m_popUpButton);
    auto* areas = new QMenu(m_popUpButton);
    // A blank entry that cannot be chosen heads the list; the selectable areas follow it.
    areas->addAction(QString())->setEnabled(false);
    QObject::connect(areas->addAction(localizedText(kMainlandEntry)), &QAction::triggered, root,
                     [this] { popUpButtonAction(kAreaMainland); });
    QObject::connect(areas->addAction(localizedText(kHongKongEntry)), &QAction::triggered, root,
                     [this] { popUpButtonAction(kAreaHongKong); });
    m_popUpButton->setMenu(areas);
    m_mobileTextField = new QLineEdit(root);
    bindPaintOnWhite(m_mobileTextField);
    m_mobileTextField->setPlaceholderText(localizedText("请输入手机号"));
    // Only digits can be entered, so a pasted number with spaces or a plus sign is refused by the
    // field. The star keeps the empty text acceptable.
    m_mobileTextField->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_mobileTextField));
    m_verifyCodeLabel = bindCaption(root, "验证码");
    m_verifyCodeTextField = new QLineEdit(root);
    bindPaintOnWhite(m_verifyCodeTextField);
    m_verifyCodeTextField->setPlaceholderText(localizedText("请输入验证码"));
    auto getCode =
        XQButton::highlightButtonWithTitle(localizedText("获取验证码"), kButtonColor, bindButtonAttributes());
    // The button leaves its smart pointer here and belongs to the root view from the setParent
    // call on; the bind button below is handed over the same way.
    m_getVerifyCodeButton = getCode.release();
    m_getVerifyCodeButton->setParent(root);
    m_getVerifyCodeButton->addTarget([this] { getVerifyCodeButtonAction(); });
    auto bind =
        XQButton::highlightButtonWithTitle(localizedText("绑定"), kButtonColor, bindButtonAttributes());
    m_bindingButton = bind.release();
    m_bindingButton->setParent(root);
    m_bindingButton->addTarget([this] { bindingButtonAction(); });
    m_loadingView = new KQIndicatorView(root, KQIndicatorView::kRegularControlSize);
    // Hidden until a bind request starts, since it lies over the middle of the form.
    m_loadingView->hide();
    // Only the user's own edits run the rules: the screen's own clearing does not.
    QObject::connect(m_mobileTextField, &QLineEdit::textEdited, root, [this] { numberEdited(); });
    QObject::connect(m_verifyCodeTextField, &QLineEdit::textEdited, root, [this] { codeEdited(); });
}

void KQBindMobileViewController::layoutSubViews() {
    // A layout call can come before addSubViews has built the parts; the first label stands for
    // all of them.
    if (!m_userNameLabel) return;
    const int w = view()->width();
    // Each row starts one caption height and one gap below the last: 28, then 28 + 17 + 22 = 67,
    // then 67 + 39 = 106.
    const int row1 = kBindTopMargin;
    const int row2 = row1 + kBindCaptionHeight + kBindRowGap;
    const int row3 = row2 + kBindCaptionHeight + kBindRowGap;
    const int fieldLeft = kCaptionLeft + kCaptionWidth + kGap;
    m_userNameLabel->setGeometry(kCaptionLeft, row1, kCaptionWidth, kBindCaptionHeight);
    m_userNameTextField->setGeometry(fieldLeft, row1, w - fieldLeft - kRightMargin, kBindCaptionHeight);
    m_mobileLabel->setGeometry(kCaptionLeft, row2, kCaptionWidth, kBindCaptionHeight);
    m_popUpButton->setGeometry(fieldLeft, row2, kPopUpWidth, kPopUpHeight);
    const int numberLeft = fieldLeft + kPopUpWidth + 8;
    // A field is 22 high and its caption 17, so it is moved up by (22 - 17) / 2 = 2 in whole
    // pixels to sit centred on the caption's row.
    m_mobileTextField->setGeometry(numberLeft, row2 - (kBindFieldHeight - kBindCaptionHeight) / 2,
                                   w - kRightMargin - numberLeft, kBindFieldHeight);
    m_verifyCodeLabel->setGeometry(kCaptionLeft, row3, kCaptionWidth, kBindCaptionHeight);
    const int codeButtonLeft = w - kRightMargin - kGetCodeWidth;
    m_getVerifyCodeButton->setGeometry(codeButtonLeft, row3 - (kGetCodeHeight - kBindCaptionHeight) / 2,
                                       kGetCodeWidth, kGetCodeHeight);
    const int codeLeft = kCaptionLeft + kCaptionWidth + 8;
    m_verifyCodeTextField->setGeometry(codeLeft, row3 - (kBindFieldHeight - kBindCaptionHeight) / 2,
                                       codeButtonLeft - 8 - codeLeft, kBindFieldHeight);
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to reach the edge. The
    // code field runs from 104 with height 22, its bottom is 125, and the bind button starts at
    // 125 + 1 + 18 = 144.
    const int bindTop = m_verifyCodeTextField->geometry().bottom() + 1 + 18;
    m_bindingButton->setGeometry((w - kBindWidth) / 2, bindTop, kBindWidth, kBindHeight);
    m_loadingView->setGeometry((w - kBindSpinnerSide) / 2, (view()->height() - kBindSpinnerSide) / 2,
                               kBindSpinnerSide, kBindSpinnerSide);
    // Keeps the spinner above the fields and buttons that share its place.
    m_loadingView->raise();
}

void KQBindMobileViewController::initialize() {
    m_getVerifyCodeButton->setEnabled(false);
    m_bindingButton->setEnabled(false);
    // Shows the mainland code before the user has opened the menu.
    if (const auto code = getPrexMobileNumber(localizedText(kMainlandEntry))) m_popUpButton->setText(*code);
    const std::string name = m_user.getAccountName();
    // An account without a name, or with the literal text "(null)", is shown as two dashes.
    m_userNameTextField->setText(name.empty() || name == "(null)" ? QStringLiteral("--")
                                                                  : QString::fromStdString(name));
    layoutSubViews();
    // The rules run once with the empty fields.
    m_numberValid = isValidPhoneNumber(m_mobileTextField->text());
    m_codeValid = isValidVerifyCode(m_verifyCodeTextField->text());
    updateBindingEnabled();
}

void KQBindMobileViewController::viewWillDisappear() {
    KQBaseViewController::viewWillDisappear();
    // Leaving the screen ends the countdown, so no tick repaints the button afterwards.
    stopTimer();
}

// Returns the part from the first space on, with the space itself: "Area 12" gives " 12". An entry
// without a space gives nothing, and the callers then leave the button's text as it is.
std::optional<QString> KQBindMobileViewController::getPrexMobileNumber(const QString& entry) {
    const qsizetype space = entry.indexOf(QLatin1Char(' '));
    if (space < 0) return std::nullopt;
    return entry.mid(space);
}

bool KQBindMobileViewController::isValidPhoneNumber(const QString& text) const {
    // The rules take the area as 1 for Hong Kong and 0 for anything else, and are told whether a
    // countdown is running. The result therefore depends on the moment of the call as well as on
    // the text.
    return PhoneBindRules::isValidPhoneNumber(text.toStdString(), m_area == kAreaHongKong ? 1 : 0,
                                              isCounting());
}

QString KQBindMobileViewController::getPromptErrorStringWithPhoneNumber(const QString&) {
    return localizedText("此手机号已经绑定");
}

void KQBindMobileViewController::numberEdited() {
    // A code belongs to the number it was sent to, so emptying the number drops the code as well.
    if (m_mobileTextField->text().isEmpty()) m_verifyCodeTextField->clear();
    m_numberValid = isValidPhoneNumber(m_mobileTextField->text());
    m_getVerifyCodeButton->setEnabled(m_numberValid);
    updateBindingEnabled();
}

void KQBindMobileViewController::codeEdited() {
    m_codeValid = isValidVerifyCode(m_verifyCodeTextField->text());
    updateBindingEnabled();
}

void KQBindMobileViewController::updateBindingEnabled() {
    // The flags alone are not enough: QLineEdit::clear() does not emit textEdited, so clearing the
    // code from numberEdited leaves m_codeValid as it was. The non-empty checks keep the button
    // off in that case, and also when the rules accept an empty text.
    m_bindingButton->setEnabled(m_numberValid && m_codeValid && !m_mobileTextField->text().isEmpty() &&
                                !m_verifyCodeTextField->text().isEmpty());
}

// Changing the area starts the entry afresh, because a number is judged by the rule of its area.
// The flags and buttons are reset by hand, as clearing the fields from code does not run the edit
// handlers.
void KQBindMobileViewController::popUpButtonAction(int area) {
    m_area = area;
    m_mobileTextField->clear();
    m_verifyCodeTextField->clear();
    m_getVerifyCodeButton->setEnabled(false);
    m_bindingButton->setEnabled(false);
    m_numberValid = false;
    m_codeValid = false;
    const QString entry = localizedText(area == kAreaHongKong ? kHongKongEntry : kMainlandEntry);
    if (const auto code = getPrexMobileNumber(entry)) m_popUpButton->setText(*code);
    m_mobileTextField->setFocus();
}

void KQBindMobileViewController::showError(const QString& message) {
    // An empty message shows nothing and leaves the last prompt unchanged.
    if (message.isEmpty()) return;
    QString text = message;
    // Server messages arrive here without passing through localizedText, so for this language
    // setting the conversion is done on the finished text.
    if (m_setting.lang() == 2) {
        text = QString::fromStdString(OBCConvertor::getInstance().s2t(message.toStdString()));
    }
    m_lastPrompt = text;
    XQPromptView::showError(text, view());
}

void KQBindMobileViewController::showSuccess(const QString& message) {
    m_lastPrompt = message;
    XQPromptView::showSuccess(message, view());
}

void KQBindMobileViewController::getVerifyCodeButtonAction() {
    // Disabled before sending, so a second press cannot request another code while the first is
    // pending. On success the countdown keeps it disabled; on failure the handler below enables it
    // again.
    m_getVerifyCodeButton->setEnabled(false);
    const std::weak_ptr<bool> alive = m_alive;
    SettingBindPhoneLogic::setPhone(
        m_mobileTextField->text().toStdString(),
        [this, alive](std::shared_ptr<Response>) {
            if (alive.expired()) return;
            showSuccess(localizedText("发送成功"));
            startCount();
        },
        [this, alive](std::shared_ptr<Response> reply) {
            if (alive.expired()) return;
            m_getVerifyCodeButton->setEnabled(true);
            // A number that is already bound gets the screen's own wording instead of the
            // server's. Other failures show the server's message, and a missing reply shows no
            // prompt.
            if (reply && reply->result() == kResultAlreadyBound) {
                showError(getPromptErrorStringWithPhoneNumber(m_mobileTextField->text()));
            } else if (reply) {
                showError(QString::fromStdString(reply->msg()));
            }
        });
}

// The count must be set before the timer starts, because startTimer runs the first tick itself.
// That tick has to find a positive count, or it would end the countdown at once.
void KQBindMobileViewController::startCount() {
    m_count = kCountdownSeconds;
    startTimer();
    m_getVerifyCodeButton->setEnabled(false);
}

void KQBindMobileViewController::startTimer() {
    // Replaces a countdown still running, so two timers never lower the same count.
    stopTimer();
    m_timer = std::make_unique<QTimer>();
    m_timer->setInterval(1000);
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] { onTimer(); });
    m_timer->start();
    // Shows the full count immediately instead of after the first second.
    onTimer();
}

void KQBindMobileViewController::stopTimer() {
    if (!m_timer) return;
    m_timer->stop();
    // The timer may be the sender of the tick that stops it.
    m_timer.release()->deleteLater();
}

// Shows the count first and lowers it afterwards. From 3, the captions are 3 at once, 2 after one
// second and 1 after two; the tick at three seconds finds 0, stops the timer and restores the
// caption. The wait thus lasts as many seconds as the count.
void KQBindMobileViewController::onTimer() {
    if (m_count > 0) {
        m_getVerifyCodeButton->updateAttributedTitle(QString::number(m_count) + localizedText("秒后重发"),
                                                     std::nullopt);
        --m_count;
        return;
    }
    stopTimer();
    m_getVerifyCodeButton->setEnabled(!m_mobileTextField->text().isEmpty());
    m_getVerifyCodeButton->updateAttributedTitle(localizedText("获取验证码"), std::nullopt);
}

void KQBindMobileViewController::startLoading() {
    // A spinner already turning is left alone, so a repeated call does not restart it.
    if (m_loadingView->isLoading()) return;
    m_loadingView->show();
    m_loadingView->raise();
    m_loadingView->startLoading();
}

void KQBindMobileViewController::stopLoading() {
    m_loadingView->stopLoading();
    m_loadingView->hide();
}

void KQBindMobileViewController::setBackEnabled(bool enabled) {
    // The cast gives null when the screen is hosted by another kind of controller, or by none, and
    // there is then no back button to switch.
    if (auto* navigation = dynamic_cast<AccountNavigationController*>(navgationController())) {
        navigation->setBackEnabled(enabled);
    }
}

void KQBindMobileViewController::bindingButtonAction() {
    startLoading();
    m_bindingButton->setEnabled(false);
    // The user is kept from going back while the request is pending; both handlers must enable it
    // again.
    setBackEnabled(false);
    // Copied at the time of sending and captured by value, so the number stored on success is the
    // one the server confirmed, whatever the field holds by then.
    const std::string number = m_mobileTextField->text().toStdString();
    const std::weak_ptr<bool> alive = m_alive;
    SettingBindPhoneLogic::setPhoneVerifyCode(
        number, m_verifyCodeTextField->text().toStdString(), false,
        [this, alive, number](std::shared_ptr<Response>) {
            if (alive.expired()) return;
            setBackEnabled(true);
            stopLoading();
            // The user record is updated before the completion runs, so the completion can already
            // read the new number.
            m_user.setMobilePhone(number);
            reset();
            // Comes last because the completion may take the screen away; nothing of the form is
            // used after it.
            if (m_compliton) m_compliton();
        },
        [this, alive](std::shared_ptr<Response> reply) {
            if (alive.expired()) return;
            // The fields keep their contents on failure, so the user can correct the code and
            // press again.
            m_bindingButton->setEnabled(true);
            setBackEnabled(true);
            stopLoading();
            if (reply) showError(QString::fromStdString(reply->msg()));
        });
}

// Brings the form back to its empty state. The flags are cleared by hand for the same reason as in
// popUpButtonAction; the chosen area is kept.
void KQBindMobileViewController::reset() {
    m_mobileTextField->clear();
    m_verifyCodeTextField->clear();
    m_getVerifyCodeButton->setEnabled(false);
    m_bindingButton->setEnabled(false);
    m_numberValid = false;
    m_codeValid = false;
    m_count = kCountdownSeconds;
}

}  // namespace kq
