/*
 * Shows one message over a single button and passes that button to the completion when it is
 * clicked. The type picks the text: signed up, phone bound, or a request to bind a phone first,
 * which also retitles the button. addSubViews() builds the widgets, initialize() fills them and
 * layoutSubViews() places them, again at each resize of the root view. The button may be asked for
 * earlier than the rest, so it has its own way of being made and owned.
 */
#include "features/account/ui/KQBindingSuccessViewController.h"

#include "features/account/ui/AccountPictures.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQIndicatorView.h"
#include "ui/controls/XQButton.h"

#include <QPixmap>

namespace kq {
namespace {

constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 24;
constexpr int kSpinnerSide = 60;

TextAttributes buttonTitleAttributes() {
    return TextAttributes{Fonts::systemFontOfSize(12), QColor(Qt::white)};
}

}  // namespace

KQBindingSuccessViewController::KQBindingSuccessViewController(int16_t type) : m_type(type) {}

// Makes the button at the first call. Until addSubViews() gives it a parent, m_pendingButton owns
// it, so a button made for a view that never loads is still freed.
XQButton* KQBindingSuccessViewController::confirmButton() {
    if (!m_confirmButton) {
        m_pendingButton =
            XQButton::highlightButtonWithTitle(localizedText("确定"), kButtonColor, buttonTitleAttributes());
        m_confirmButton = m_pendingButton.get();
        m_confirmButton->addTarget([this] { confirmButtonAction(); });
    }
    return m_confirmButton;
}

QLabel* KQBindingSuccessViewController::OKLabel() {
    view();
    return m_OKLabel;
}

void KQBindingSuccessViewController::setButtonTitle(const std::optional<QString>& title) {
    if (title) confirmButton()->updateAttributedTitle(*title, std::nullopt);
}

void KQBindingSuccessViewController::addSubViews() {
    QWidget* root = view();
    root->resize(kWidth, kHeight);
    // m_OKImageView stays null for kTypeBindFirst, and layoutSubViews() tests that pointer to
    // choose its arrangement.
    if (m_type < kTypeBindFirst) {
        m_OKImageView = new QLabel(root);
        m_OKImageView->setPixmap(QPixmap::fromImage(AccountPictures::imageNamed("okay", 24)));
        m_OKImageView->adjustSize();
    }
    m_OKLabel = new QLabel(root);
    m_OKLabel->setFont(Fonts::labelFontOfSize(16));
    QPalette palette = m_OKLabel->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appColor"));
    m_OKLabel->setPalette(palette);
    XQButton* button = confirmButton();
    button->setParent(root);
    // The root now deletes the button as its child, so the unique_ptr must let go without deleting
    // it.
    m_pendingButton.release();
    m_loadingView = new KQIndicatorView(root, KQIndicatorView::kRegularControlSize);
    m_loadingView->hide();
    root->installEventFilter(this);
}

bool KQBindingSuccessViewController::eventFilter(QObject* watched, QEvent* event) {
    // isViewLoaded() is tested before view(), so that a stray event does not ask for a view that
    // is not there yet.
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize) layoutSubViews();
    return KQBaseViewController::eventFilter(watched, event);
}

void KQBindingSuccessViewController::initialize() {
    switch (m_type) {
    case kTypeSignedUp:
        m_OKLabel->setText(localizedText("报名成功"));
        break;
    case kTypePhoneBound:
        m_OKLabel->setText(localizedText("绑定成功"));
        break;
    default:
        m_OKLabel->setText(localizedText("请先绑定手机号再报名"));
        confirmButton()->updateAttributedTitle(localizedText("现在绑定"), buttonTitleAttributes());
        break;
    }
    layoutSubViews();
}

void KQBindingSuccessViewController::layoutSubViews() {
    if (!m_OKLabel) return;
    QWidget* root = view();
    const int w = root->width();
    m_OKLabel->adjustSize();
    int buttonTop = 0;
    if (m_OKImageView) {
        // With the tick, the text starts just left of the middle: at width 400 its x is 187, and a
        // 24 wide tick lands at 187 - 10 - 24 = 153.
        m_OKLabel->move(w / 2 - 13, 56);
        const QSize image = m_OKImageView->sizeHint();
        m_OKImageView->setGeometry(m_OKLabel->x() - 10 - image.width(),
                                   m_OKLabel->y() + (m_OKLabel->height() - image.height()) / 2, image.width(),
                                   image.height());
        // QRect::bottom() is the last row inside the rectangle, hence the + 1 before the gap of
        // 36.
        buttonTop = m_OKImageView->geometry().bottom() + 1 + 36;
    } else {
        m_OKLabel->move((w - m_OKLabel->width()) / 2, 50);
        buttonTop = m_OKLabel->geometry().bottom() + 1 + 36;
    }
    m_confirmButton->setGeometry((w - kButtonWidth) / 2, buttonTop, kButtonWidth, kButtonHeight);
    m_loadingView->setGeometry((w - kSpinnerSide) / 2, (root->height() - kSpinnerSide) / 2, kSpinnerSide,
                               kSpinnerSide);
}

void KQBindingSuccessViewController::startLoading() {
    // Loads the view first, since m_loadingView exists only after addSubViews().
    view();
    if (m_loadingView->isVisible() && m_loadingView->isLoading()) return;
    m_loadingView->show();
    m_loadingView->raise();
    m_loadingView->startLoading();
}

void KQBindingSuccessViewController::stopLoading() {
    // Stopping before the view is made does nothing and does not build it.
    if (!m_loadingView) return;
    m_loadingView->stopLoading();
    m_loadingView->hide();
}

void KQBindingSuccessViewController::confirmButtonAction() {
    if (m_compliton) m_compliton(m_confirmButton);
}

}  // namespace kq
