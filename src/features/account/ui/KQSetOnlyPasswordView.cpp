/*
 * Builds the form's controls as children of the widget and places them by fixed arithmetic instead
 * of a Qt layout. The constructor first settles the width from the texts and then runs
 * layoutSubViews(), which works from the current size and tips text and so must run again when
 * either changes. startLoading() and stopLoading() swap the submit title for a spinner lying over
 * the button.
 */
#include "features/account/ui/KQSetOnlyPasswordView.h"

#include "features/account/ui/AccountLayout.h"
#include "features/account/ui/JZVCaptionField.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQIndicatorView.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/XQButton.h"

namespace kq {
namespace {

// Stacked from the top these give the password at 16, the confirmation at 16 * 2 + 26 = 58, submit
// at 16 * 3 + 26 * 2 = 100 and the skip link at 100 + 22 + 8 = 130.
constexpr int kSide = 26;
constexpr int kGap = 16;
constexpr int kFieldHeight = 26;
constexpr int kButtonHeight = 22;

}  // namespace

KQSetOnlyPasswordView::KQSetOnlyPasswordView(QWidget* parent) : QWidget(parent) {
    resize(kWidth, kHeight);
    m_password = new JZVPasswordTextField(this);
    m_password->setTitle(localizedText("新密码"));
    m_password->setPlaceholdString(localizedText("数字和字母组合，8-15位"));
    m_confirmPassword = new JZVPasswordTextField(this);
    m_confirmPassword->setTitle(localizedText("再次确认"));
    m_confirmPassword->setPlaceholdString(localizedText("请再次输入密码"));
    m_submitButton =
        XQButton::highlightButtonWithTitle(localizedText("提交"), ThemeColors::colorWithName("g-blue"),
                                           TextAttributes{Fonts::systemFontOfSize(13), QColor(Qt::white)})
            .release();
    // The factory's unique_ptr was released above, so the parent set here is what owns and deletes
    // the button.
    m_submitButton->setParent(this);
    m_tipsLabel = new QLabel(this);
    m_tipsLabel->setFont(Fonts::labelFontOfSize(12));
    m_tipsLabel->setAlignment(Qt::AlignCenter);
    m_tipsLabel->setWordWrap(true);
    QPalette palette = m_tipsLabel->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appSecondColor"));
    m_tipsLabel->setPalette(palette);
    m_loadingView = new KQIndicatorView(this, KQIndicatorView::kSmallControlSize);
    m_loadingView->hide();
    m_skipButton = XQButton::buttonWithTitle(localizedText("跳过"), ThemeColors::colorWithName("g-blue"),
                                             Fonts::labelFontOfSize(12))
                       .release();
    m_skipButton->setParent(this);
    m_skipButton->hide();
    // Drawn for the Chinese texts: longer ones (English) widen the form until its fields show them whole.
    const int fields = std::max(m_password->widthShowingWhole(), m_confirmPassword->widthShowingWhole());
    // The side margins are added to the wider field: 260 needed gives 260 + 52 = 312, while
    // anything up to 248 keeps the normal 300.
    resize(std::max(kWidth, fields + 2 * kSide), kHeight);
    layoutSubViews();
}

void KQSetOnlyPasswordView::startLoading() {
    m_loadingView->show();
    m_loadingView->raise();
    m_loadingView->startLoading();
    // The title is blanked because the spinner sits in the middle of the button; stopLoading()
    // sets it again.
    m_submitButton->updateAttributedTitle(QString(), std::nullopt);
    m_skipButton->hide();
}

void KQSetOnlyPasswordView::stopLoading() {
    m_loadingView->stopLoading();
    m_loadingView->hide();
    m_submitButton->updateAttributedTitle(localizedText("提交"), std::nullopt);
}

void KQSetOnlyPasswordView::layoutSubViews() {
    const int w = width();
    m_password->setGeometry(kSide, kGap, w - 2 * kSide, kFieldHeight);
    m_confirmPassword->setGeometry(kSide, kGap * 2 + kFieldHeight, w - 2 * kSide, kFieldHeight);
    const int submitTop = kGap * 3 + kFieldHeight * 2;
    m_submitButton->setGeometry(kSide, submitTop, w - 2 * kSide, kButtonHeight);
    // The 16 by 16 spinner is centred by stepping back half its size. In a form 300 wide the
    // button's centre is (149, 110), so the spinner starts at (141, 102).
    m_loadingView->setGeometry(QRect(m_submitButton->geometry().center() - QPoint(8, 8), QSize(16, 16)));
    // The link is sized to its title first, since the centring on the next line uses its width.
    fitTitleButton(m_skipButton, localizedText("跳过"));
    m_skipButton->move((w - m_skipButton->width()) / 2, submitTop + kButtonHeight + 8);
    const int tipsWidth = w - 32;
    // A wrapped label reports the height it needs for a width; when it reports none, a single line
    // of 16 is assumed. The bottom edge stays 20 above the form's end, so longer tips grow
    // upwards: a height of 16 starts at 200 - 20 - 16 = 164, one of 32 at 148.
    const int tipsHeight =
        m_tipsLabel->heightForWidth(tipsWidth) > 0 ? m_tipsLabel->heightForWidth(tipsWidth) : 16;
    m_tipsLabel->setGeometry(16, height() - 20 - tipsHeight, tipsWidth, tipsHeight);
}

}  // namespace kq
