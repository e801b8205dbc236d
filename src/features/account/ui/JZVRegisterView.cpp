/*
 * Creates the phone-binding form's controls and places them by fixed offsets from the top, with
 * the tips line measured from the bottom. The constructor builds every child and then lays them
 * out; later resizes and text changes go through the same layoutSubViews(). The loading pair swaps
 * the submit title for the spinner and leaves the enabled state to the controller.
 */
#include "features/account/ui/JZVRegisterView.h"

#include "features/account/ui/JZVCaptionField.h"
#include "features/account/ui/JZVPhoneNumberTextField.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/controls/JZVVerifyCodeButtonView.h"
#include "ui/controls/KQIndicatorView.h"
#include "ui/controls/XQButton.h"

namespace kq {
namespace {

// At the default width of 400 the code input is 400 - 52 - 94 - 10 = 244 wide, from 26 to 270, and
// the get-code button starts at 280.
constexpr int kSide = 26;
constexpr int kGap = 16;
constexpr int kFieldHeight = 30;
constexpr int kButtonHeight = 29;
constexpr int kCodeButtonWidth = 94;
constexpr int kCodeButtonGap = 10;

QLabel* formLabel(QWidget* parent, std::string_view colorKey) {
    auto* label = new QLabel(parent);
    label->setFont(Fonts::labelFontOfSize(13));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName(colorKey));
    label->setPalette(palette);
    return label;
}

}  // namespace

JZVRegisterView::JZVRegisterView(QWidget* parent) : QWidget(parent) {
    resize(kWidth, kHeight);
    m_windowTitleLabel = formLabel(this, "g-appColor");
    m_phoneNumber = new JZVPhoneNumberTextField(this);
    // The field's constructor has added these titles already; passing both in the same order keeps
    // one of each, with the mainland code at index 0, which selectedIndex() relies on.
    m_phoneNumber->addItemsWithTitles({localizedText("中国+86"), localizedText("香港+852")});
    m_phoneNumber->setPlaceholdString(localizedText("手机号码"));
    m_verifyCode = new JZVVerifyCodeTextField(this);
    m_verifyCode->setTitle(localizedText("验证码"));
    m_verifyCode->setPlaceholdString(localizedText("验证码"));
    m_verifyCodeButton = new JZVVerifyCodeButtonView(this);
    m_submitButton =
        XQButton::highlightButtonWithTitle(localizedText("提交"), ThemeColors::colorWithName("g-blue"),
                                           TextAttributes{Fonts::systemFontOfSize(13), QColor(Qt::white)})
            .release();
    // release() gave up the smart pointer's ownership, so from here the form deletes the button as
    // its child.
    m_submitButton->setParent(this);
    m_tipsLabel = formLabel(this, "g-appSecondColor");
    m_tipsLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_loadingView = new KQIndicatorView(this, KQIndicatorView::kSmallControlSize);
    m_loadingView->hide();
    // Needs every child to exist, as the layout uses them without null checks.
    layoutSubViews();
}

void JZVRegisterView::startLoading() {
    m_loadingView->show();
    m_loadingView->raise();
    m_loadingView->startLoading();
    m_submitButton->updateAttributedTitle(QString(), std::nullopt);
}

void JZVRegisterView::stopLoading() {
    m_loadingView->stopLoading();
    m_loadingView->hide();
    m_submitButton->updateAttributedTitle(localizedText("提交"), std::nullopt);
}

void JZVRegisterView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubViews();
}

void JZVRegisterView::layoutSubViews() {
    const int w = width();
    m_windowTitleLabel->adjustSize();
    m_windowTitleLabel->move((w - m_windowTitleLabel->width()) / 2, 6);
    m_phoneNumber->setGeometry(kSide, 66, w - 2 * kSide, kFieldHeight);
    // The rows follow from the first one: the code row starts at 66 + 30 + 16 = 112 and submit at
    // 112 + 30 + 16 = 158.
    const int codeTop = 66 + kFieldHeight + kGap;
    m_verifyCodeButton->setGeometry(w - kSide - kCodeButtonWidth, codeTop, kCodeButtonWidth, kButtonHeight);
    m_verifyCode->setGeometry(kSide, codeTop, w - 2 * kSide - kCodeButtonWidth - kCodeButtonGap,
                              kFieldHeight);
    const int submitTop = codeTop + kFieldHeight + kGap;
    m_submitButton->setGeometry(kSide, submitTop, w - 2 * kSide, kButtonHeight);
    m_loadingView->setGeometry(QRect(m_submitButton->geometry().center() - QPoint(8, 8), QSize(16, 16)));
    // A tips line longer than the fields' width (the English ones) wraps to it rather than run off the form.
    const int room = w - 2 * kSide;
    // Wrapping may still be on from an earlier layout; it is switched off so that adjustSize()
    // measures the text unwrapped before the width is compared.
    m_tipsLabel->setWordWrap(false);
    m_tipsLabel->adjustSize();
    if (m_tipsLabel->width() > room) {
        m_tipsLabel->setWordWrap(true);
        m_tipsLabel->resize(room, m_tipsLabel->heightForWidth(room));
    }
    // The bottom edge stays 20 above the form's, so a wrapped text grows upwards: in a height of
    // 300, a label 32 high starts at 248.
    m_tipsLabel->move((w - m_tipsLabel->width()) / 2, height() - 20 - m_tipsLabel->height());
}

}  // namespace kq
