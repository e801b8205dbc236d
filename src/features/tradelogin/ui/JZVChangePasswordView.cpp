/*
 * Builds and lays out a form of one or two password inputs over a submit button, and switches it
 * between idle and busy. It sends nothing itself: its controllers connect to the inputs and the
 * button, call startLoading when a request goes out and stopLoading when the reply is in.
 */
#include "features/tradelogin/ui/JZVChangePasswordView.h"

#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/controls/JQWInputPasswordView.h"
#include "ui/controls/KQIndicatorView.h"
#include "ui/controls/NSloginSecureTextField.h"
#include "ui/controls/XQButton.h"

namespace kq {

namespace {
constexpr int kSideMargin = 26;
constexpr int kInputHeight = 36;
constexpr int kButtonHeight = 34;
}  // namespace

// Called here because virtual calls now reach this class's addSubViews and layoutSubViews; during
// the base constructor they would not.
JZVChangePasswordView::JZVChangePasswordView(QWidget* parent) : JZVFrameView(parent) {
    finishSetUp();
}

void JZVChangePasswordView::addSubViews() {
    m_newPassword = new JQWInputPasswordView(this);
    m_newPassword->setTitle(localizedText("新密码"));
    m_newPassword->setPlaceholdString(localizedText("6位纯数字"));
    m_confirmPassword = new JQWInputPasswordView(this);
    m_confirmPassword->setTitle(localizedText("再次确认"));
    m_confirmPassword->setPlaceholdString(localizedText("6位纯数字"));
    // The factory returns an owning pointer; release gives that up and setParent passes the button
    // to this view.
    m_submitButton =
        XQButton::highlightButtonWithTitle(localizedText("提交"), ThemeColors::colorWithName("g-blue"),
                                           TextAttributes{Fonts::systemFontOfSize(16), QColor(Qt::white)})
            .release();
    m_submitButton->setParent(this);
    m_loadingView = new KQIndicatorView(this, KQIndicatorView::kSmallControlSize);
    m_loadingView->hide();
}

void JZVChangePasswordView::layoutSubViews() {
    const int inputWidth = width() - 2 * kSideMargin;
    m_newPassword->setGeometry(kSideMargin, frameHeight() + 16, inputWidth, kInputHeight);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. With a frame height of
    // H the first input starts at H + 16 and the second at H + 68.
    m_confirmPassword->setGeometry(kSideMargin, m_newPassword->geometry().bottom() + 1 + 16, inputWidth,
                                   kInputHeight);
    // The button hangs under the last visible input: at H + 80 with one input, at H + 132 with
    // two.
    const QWidget* above = m_setOrInputTradePass ? static_cast<QWidget*>(m_newPassword) : m_confirmPassword;
    m_submitButton->setGeometry(kSideMargin, above->geometry().bottom() + 1 + 28, inputWidth, kButtonHeight);
    const QSize spinner(20, 20);
    m_loadingView->setGeometry(QRect(m_submitButton->geometry().center() - QPoint(10, 10), spinner));
}

void JZVChangePasswordView::setSetOrInputTradePass(bool oneInput) {
    m_setOrInputTradePass = oneInput;
    m_confirmPassword->setVisible(!oneInput);
    layoutSubViews();
}

void JZVChangePasswordView::startLoading() {
    m_isloading = true;
    m_submitButton->setEnabled(false);
    // The title is blanked because the spinner is drawn over the middle of the button.
    m_submitButton->updateAttributedTitle(QString(), std::nullopt);
    m_loadingView->show();
    m_loadingView->raise();
    m_loadingView->startLoading();
}

void JZVChangePasswordView::stopLoading() {
    m_isloading = false;
    // Enabled without a look at the inputs; a controller whose button depends on them must set the
    // state again after this call.
    m_submitButton->setEnabled(true);
    m_submitButton->updateAttributedTitle(localizedText("提交"), std::nullopt);
    m_loadingView->stopLoading();
    m_loadingView->hide();
}

void JZVChangePasswordView::clearInputs() {
    m_newPassword->textField()->clear();
    m_confirmPassword->textField()->clear();
}

}  // namespace kq
