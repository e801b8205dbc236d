/*
 * Builds the captcha dialog's widgets once, in the constructor, and places them from the final
 * width. It holds no captcha logic: the owner reaches the buttons, picture and field through the
 * getters and switches between picture and spinner with startLoading() and stopLoading(). The band
 * behind the picture is painted by the view itself.
 */
#include "features/account/ui/KQGraphicCodeView.h"

#include "features/account/ui/AccountLayout.h"
#include "features/account/ui/AccountPictures.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQIndicatorView.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQTextField.h"

#include <QFontMetrics>
#include <QPainter>

namespace kq {
namespace {

constexpr int kPictureWidth = 100;
constexpr int kPictureHeight = 32;
constexpr int kPictureTop = 22;
constexpr int kFieldInset = 20;
constexpr int kFieldHeight = 32;

}  // namespace

KQGraphicCodeView::KQGraphicCodeView(QWidget* parent) : QWidget(parent) {
    resize(kWidth, kHeight);
    // Each release() is followed by setParent(this): from then on Qt deletes the control with this
    // view.
    m_closeButton =
        XQButton::highlightButtonWithImage(AccountPictures::imageNamed("userclose", 12)).release();
    m_closeButton->setParent(this);
    m_imageView = new QLabel(this);
    m_imageView->setScaledContents(true);
    m_button = XQButton::buttonWithTitle(localizedText("看不清楚，换一个"),
                                         ThemeColors::colorWithName("g-blue"), Fonts::labelFontOfSize(12))
                   .release();
    m_button->setParent(this);
    m_textField = XQTextField::textField().release();
    m_textField->setParent(this);
    m_textField->setVerticalAlignment(2);
    m_textField->setPlaceholderText(localizedText("请输入图形验证码"));
    m_loadingView = new KQIndicatorView(this, KQIndicatorView::kSmallControlSize);
    m_loadingView->hide();
    // Drawn for the Chinese placeholder: a longer one (English) widens the dialog until it shows whole.
    constexpr int kInputMargins = 12;
    // A placeholder 150 wide needs 150 + 12 + 40 = 202, so the view becomes 202 wide; one of 120
    // needs 172 and the width stays 180.
    const int placeholder =
        QFontMetrics(m_textField->font()).horizontalAdvance(m_textField->placeholderText());
    // Must come before layoutSubViews(), which reads width() and is not run again on a later
    // resize.
    resize(std::max(kWidth, placeholder + kInputMargins + 2 * kFieldInset), kHeight);
    layoutSubViews();
}

void KQGraphicCodeView::startLoading() {
    m_imageView->hide();
    m_loadingView->show();
    m_loadingView->startLoading();
}

void KQGraphicCodeView::stopLoading() {
    m_loadingView->stopLoading();
    m_loadingView->hide();
    m_imageView->show();
}

void KQGraphicCodeView::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    // The band takes its sides from the input and its height from the picture. Children are drawn
    // over it, so it stays visible while the picture is hidden or empty.
    painter.fillRect(QRect(m_textField->x(), m_imageView->y(), m_textField->width(), m_imageView->height()),
                     kBandColor);
}

void KQGraphicCodeView::layoutSubViews() {
    const QSize close = m_closeButton->sizeHint().isValid() ? m_closeButton->sizeHint() : QSize(12, 12);
    m_closeButton->setGeometry(6, 4, close.width(), close.height());
    const int w = width();
    m_imageView->setGeometry((w - kPictureWidth) / 2, kPictureTop, kPictureWidth, kPictureHeight);
    // Centres the 16 × 16 spinner on the picture, whose place it takes during loading.
    m_loadingView->setGeometry(QRect(m_imageView->geometry().center() - QPoint(8, 8), QSize(16, 16)));
    // Sized before it is placed, because the centring and the input's top below both use the
    // button's size.
    fitTitleButton(m_button, localizedText("看不清楚，换一个"));
    const int linkTop = kPictureTop + kPictureHeight + 8;
    m_button->move((w - m_button->width()) / 2, linkTop);
    m_textField->setGeometry(kFieldInset, linkTop + m_button->height() + 12, w - 2 * kFieldInset,
                             kFieldHeight);
}

}  // namespace kq
