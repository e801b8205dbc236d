/*
 * Draws a one-line quote, the name at the left and the price behind it, and repaints only when a
 * setter brings something new. The geometry is worked out afresh from the texts and the font:
 * priceRect() builds on nameRect(), and paintEvent() uses both. The slide and the flash keep their
 * own progress, which painting reads each time.
 */
#include "features/statusbar/ui/KQStatusQuoteView.h"

#include "ui/Fonts.h"
#include "ui/PlainTexts.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace kq {

KQStatusQuoteView::KQStatusQuoteView(QWidget* parent) : KQBaseView(parent) {
    setFont(Fonts::systemFontOfSize(kFontSize));
}

// A push that shows the same texts in the same colour repaints nothing.
void KQStatusQuoteView::setName(const QString& name) {
    if (name == m_name) {
        return;
    }
    m_name = name;
    setToolTip(plainToolTip(name));
    update();
}

void KQStatusQuoteView::setPrice(const QString& text, const QColor& color) {
    if (text == m_price && color == m_priceColor) {
        return;
    }
    m_price = text;
    m_priceColor = color;
    update();
}

// The fallback is looked up at each call, so a palette change shows without a new price.
QColor KQStatusQuoteView::priceColor() const {
    return m_priceColor.isValid() ? m_priceColor : palette().color(QPalette::WindowText);
}

void KQStatusQuoteView::setEqualWidth(bool equal) {
    if (equal == m_equalW) {
        return;
    }
    m_equalW = equal;
    update();
}

void KQStatusQuoteView::addAnimation() {
    m_slide.start();
}

QRect KQStatusQuoteView::nameRect() const {
    const QFontMetrics metrics(font());
    const int limit = m_equalW ? kNameEqualWidth : kNameMaxWidth;
    // The figures are what the line is for: a long (English) name gives way to them and shows cut, whole in
    // its tip, so that the price's percent sign is never the part that falls off the edge.
    const int room = width() - kGap - metrics.horizontalAdvance(m_price) - 2;
    // With a width of 192, a price 90 wide leaves 192 - 4 - 90 - 2 = 96, so a name 110 wide is cut
    // to 96 although the limit is 120. A negative room gives an empty rectangle.
    return QRect(0, 0, std::max(0, std::min({limit, room, metrics.horizontalAdvance(m_name) + 1})), height());
}

QRect KQStatusQuoteView::priceRect() const {
    const QRect name = nameRect();
    // right() is the last pixel inside, hence the 1: a name 96 wide ends at 95 and the price
    // starts at 100.
    const int left = name.right() + 1 + kGap;
    const int width = m_equalW ? kPriceEqualWidth : std::max(0, this->width() - left);
    return QRect(left, 0, width, height());
}

QSize KQStatusQuoteView::sizeHint() const {
    const QFontMetrics metrics(font());
    const int name =
        std::min(m_equalW ? kNameEqualWidth : kNameMaxWidth, metrics.horizontalAdvance(m_name) + 1);
    return QSize(name + kGap + metrics.horizontalAdvance(m_price) + 2, metrics.height() + 4);
}

void KQStatusQuoteView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setClipRect(rect());
    // Set after the clip, so the text moves while the clip stays on the widget.
    painter.translate(0, m_slide.offset());
    const QRect name = nameRect();
    const QRect price = priceRect();
    const QColor flash = m_flash.colorAt(now());
    if (flash.isValid() && flash.alpha() > 0) {
        const QFontMetrics metrics(font());
        // Tints just the figures, not the empty space to their right.
        painter.fillRect(
            QRect(price.left(), price.top(), std::min(price.width(), metrics.horizontalAdvance(m_price) + 2),
                  price.height()),
            flash);
    }
    painter.setPen(kNameColor);
    painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(m_name, Qt::ElideRight, name.width()));
    painter.setPen(priceColor());
    painter.drawText(price, Qt::AlignLeft | Qt::AlignVCenter, m_price);
}

void KQStatusQuoteView::mouseDoubleClickEvent(QMouseEvent* event) {
    KQBaseView::mouseDoubleClickEvent(event);
    if (m_doubleClick) {
        m_doubleClick();
    }
}

}  // namespace kq
