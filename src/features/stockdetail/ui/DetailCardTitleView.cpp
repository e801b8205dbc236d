/*
 * Paints a one-line caption bar from the stored text; setText() only replaces that text and
 * schedules the repaint.
 */
#include "features/stockdetail/ui/DetailCardTitleView.h"

#include "ui/Fonts.h"
#include "ui/ThemeColors.h"

#include <QPainter>

namespace kq {

DetailCardTitleView::DetailCardTitleView(QString text, QWidget* parent)
    : QWidget(parent), m_text(std::move(text)) {}

void DetailCardTitleView::setText(QString text) {
    m_text = std::move(text);
    update();
}

void DetailCardTitleView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), ThemeColors::colorWithName("g-background3"));
    painter.setPen(ThemeColors::colorWithName("g-seperator"));
    // A 1-wide outline reaches one pixel past the rectangle's right and bottom, so without the -1
    // those two edges would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setFont(Fonts::systemFontOfSize(kFontSize));
    painter.setPen(ThemeColors::colorWithName("g-appColor"));
    painter.drawText(rect().adjusted(kPaddingLeft + 1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

}  // namespace kq
