/*
 * Draws one tab and turns a left press into a call to its delegate. The view keeps its own copy of
 * the title, images and background colour from the last setWithMainTabItem(), so a later change to
 * the item shows only after that call is made again. Hovering swaps the icon alone and leaves the
 * selection as it is. Child positions are computed by hand in layoutSubviews(), which runs again
 * after a resize or new content.
 */
#include "features/navigation/ui/MainTabItemView.h"

#include "features/navigation/ui/MainTabItem.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/XQButton.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace kq {

MainTabItemView::MainTabItemView(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(kLeastHeight);
    setMaximumHeight(kHeight);
    m_imageView = adoptByParent(std::make_unique<QLabel>(), this);
    m_imageView->setAlignment(Qt::AlignCenter);
    m_titleLabel = adoptByParent(std::make_unique<QLabel>(), this);
    m_titleLabel->setFont(Fonts::labelFontOfSize(12));
    m_titleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette palette = m_titleLabel->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("main-navTitle"));
    m_titleLabel->setPalette(palette);
    m_redDotView = adoptByParent(std::make_unique<QWidget>(), this);
    m_redDotView->setFixedSize(kRedDotSide, kRedDotSide);
    m_redDotView->setStyleSheet(
        QStringLiteral("background-color: %1; border-radius: 3px;").arg(XQButton::kRedDotColor.name()));
    // The dot stays hidden until an item with hidRedDot false is set.
    m_redDotView->hide();
    layoutSubviews();
}

void MainTabItemView::setWithMainTabItem(const MainTabItem& item) {
    m_normalImage = ImageUtils::imageNamed(item.normalImageName);
    m_trackingImage = ImageUtils::imageWithName(item.trackingImageName);
    m_selected = item.selected;
    // The normal image is kept even while the selected one shows, since leaveEvent() needs it to
    // end a hover.
    showIcon(item.selected ? ImageUtils::imageWithName(item.selectedImageName) : m_normalImage);
    m_redDotView->setVisible(!item.hidRedDot);
    QPalette palette = m_titleLabel->palette();
    palette.setColor(QPalette::WindowText, item.selected ? item.selectedTitleColor : item.normalTitleColor);
    m_titleLabel->setPalette(palette);
    m_title = item.title;
    m_titleLabel->setText(QString::fromStdString(item.title));
    m_backGroundColor = item.selected ? item.selectedBackGroundColor : QColor(Qt::transparent);
    layoutSubviews();
    update();
}

bool MainTabItemView::isEqualToTitle(std::string_view title) const {
    return m_title == title;
}

// A null image clears the label, or the previous icon would stay. Others are fitted with their
// proportions kept: 52 by 26 becomes 26 by 13.
void MainTabItemView::showIcon(const QImage& image) {
    if (image.isNull()) {
        m_imageView->clear();
        return;
    }
    m_imageView->setPixmap(QPixmap::fromImage(
        image.scaled(kIconSide, kIconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void MainTabItemView::layoutSubviews() {
    constexpr int kLeastGap = 2;
    // The shortfall comes out of the top margin first and then out of the gap, neither going below
    // 2. At height 55, 13 are missing: the icon moves from 13 up to 2, which gives 11, and the gap
    // gives the other 2, going from 8 to 6.
    const int missing = std::max(0, kHeight - height());
    const int iconTop = std::max(kLeastGap, kIconTop - missing);
    const int gap = std::max(kLeastGap, kTitleGap - (missing - (kIconTop - iconTop)));
    const int iconLeft = (width() - kIconSide) / 2;
    m_imageView->setGeometry(iconLeft, iconTop, kIconSide, kIconSide);
    // The label must have its text's size before its width is used to centre it.
    m_titleLabel->adjustSize();
    m_titleLabel->move((width() - m_titleLabel->width()) / 2, iconTop + kIconSide + gap);
    m_redDotView->move(iconLeft + kIconSide - kRedDotSide, iconTop);
}

void MainTabItemView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void MainTabItemView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_backGroundColor);
}

void MainTabItemView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_delegate) {
        m_delegate->mouseDownWithTitle(m_title);
        return;
    }
    QWidget::mousePressEvent(event);
}

void MainTabItemView::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    if (!m_selected && !m_trackingImage.isNull()) {
        showIcon(m_trackingImage);
    }
}

// Restores the icon under the same conditions in which enterEvent() could have replaced it. A tab
// selected while the pointer was over it keeps its selected icon.
void MainTabItemView::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (!m_selected && !m_normalImage.isNull() && !m_trackingImage.isNull()) {
        showIcon(m_normalImage);
    }
}

}  // namespace kq
