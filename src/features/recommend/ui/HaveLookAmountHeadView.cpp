/*
 * Paints a view count as text on a filled circle with an eye image above it. setHaveLookedValue()
 * stores the count with its colour and asks for a repaint, and paintEvent() draws from that stored
 * state. The arrow is a child label instead, placed by resizeEvent(). The count's text and colour
 * both come from HaveLookAmount.
 */
#include "features/recommend/ui/HaveLookAmountHeadView.h"

#include "features/recommend/core/HaveLookAmount.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/QtOwnership.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <memory>

namespace kq {

HaveLookAmountHeadView::HaveLookAmountHeadView(QWidget* parent) : HaveLookAmountHeadView(0, parent) {}

HaveLookAmountHeadView::HaveLookAmountHeadView(int64_t value, QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    m_eyesImg = ImageUtils::imageWithName(kEyeImage);
    setHaveLookedValue(value);
    // Has to follow setHaveLookedValue(), which has just stored the ramp's colour; in the other
    // order the initial fill would be lost.
    m_bgColor = kInitialColor;
    m_arrowImageView = adoptByParent(std::make_unique<QLabel>(), this);
    m_arrowImageView->setScaledContents(true);
    m_arrowImageView->setPixmap(QPixmap::fromImage(ImageUtils::imageWithName(kArrowImage)));
    m_arrowImageView->resize(kArrowSize, kArrowSize);
}

void HaveLookAmountHeadView::setHaveLookedValue(int64_t value) {
    m_haveLookedValue = value;
    m_bgColor = mapColorWithValue(value);
    update();
}

void HaveLookAmountHeadView::setShowArrow(bool show) {
    m_showArrow = show;
    m_arrowImageView->setVisible(show);
}

QColor HaveLookAmountHeadView::mapColorWithValue(int64_t value) {
    const HaveLookAmount::Rgb rgb = HaveLookAmount::mapColorWithValue(value);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

QColor HaveLookAmountHeadView::hexStringToColor(std::string_view text) {
    const HaveLookAmount::Rgb rgb = HaveLookAmount::hexStringToColor(text);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

void HaveLookAmountHeadView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Keeps the arrow at the right edge: a badge 50 wide puts it at x = 36.
    m_arrowImageView->move(width() - kArrowSize, 0);
}

void HaveLookAmountHeadView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_bgColor);
    // Both radii come from the width, so the shape stays a circle at any height; it shows whole
    // when the height is at least the width.
    painter.drawEllipse(QPointF(w / 2, h / 2), w / 2, w / 2);
    const QFont font = Fonts::systemFontOfSize(kFontSize);
    // The text starts at 8 + 9 + 4 = 21 from the top, whether or not the eye image was loaded.
    const double textTop = kEyeTop + kEyeHeight + kTextGap;
    const QRectF textRect(0, textTop, w, QFontMetricsF(font).height());
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop,
                     QString::fromStdString(HaveLookAmount::getStrAmountOfHavelooked(m_haveLookedValue)));
    if (!m_eyesImg.isNull()) {
        // Centred by width: in a badge 50 wide the eye starts at (50 - 14) / 2 = 18.
        painter.drawImage(QRectF((w - kEyeWidth) / 2, kEyeTop, kEyeWidth, kEyeHeight), m_eyesImg);
    }
}

}  // namespace kq
