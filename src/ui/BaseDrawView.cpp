/*
 * Lends a painter to the drawing primitives for the length of one paint event: paintEvent() stores
 * it, runs drawRect() and clears it again. The primitives turn their coordinates with toWidget()
 * and do nothing when no pass is running. The measuring functions need no pass.
 */
#include "ui/BaseDrawView.h"

#include "ui/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace kq {

namespace {

constexpr QSizeF kMeasureBox{100, 15};

}  // namespace

BaseDrawView::BaseDrawView(QWidget* parent) : QWidget(parent) {}

void BaseDrawView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The painter is a local, so the pointer has to be cleared before it goes; left set, a later
    // primitive call would use a dead painter.
    m_painter = &painter;
    drawRect();
    m_painter = nullptr;
}

void BaseDrawView::drawLineStarPoint(QPointF start, QPointF end, bool dotted, const QColor& color) {
    if (!m_painter) {
        return;
    }
    QPen pen(color);
    // At this width the dotted pattern below comes to 1 and 4 pen widths.
    pen.setWidthF(kLineWidth);
    if (dotted) {
        // Dash lengths count in pen widths: 0.5 on and 2 off.
        pen.setDashPattern({0.5 / kLineWidth, 2.0 / kLineWidth});
        pen.setDashOffset(0);
    }
    m_painter->setPen(pen);
    m_painter->drawLine(toWidget(start), toWidget(end));
}

void BaseDrawView::drawText(const QString& text, QPointF point, const QColor& color, double fontSize) {
    if (!m_painter) {
        return;
    }
    const QFont font = Fonts::systemFontOfSize(fontSize);
    const QFontMetricsF metrics(font);
    const QPointF bottomLeft = toWidget(point);
    m_painter->setFont(font);
    m_painter->setPen(color);
    // Qt places text by its baseline, so it is raised by the descent: in a view 100 high, y 10 is
    // 90 from the top, and a descent of 3 puts the baseline at 87.
    m_painter->drawText(QPointF(bottomLeft.x(), bottomLeft.y() - metrics.descent()), text);
}

QSizeF BaseDrawView::getTextCGSizeWhenDrawWithText(const QString& text, int fontSize) {
    const QFontMetricsF metrics(Fonts::systemFontOfSize(fontSize));
    // No wrapping is asked for, so text wider than the box reports its full width.
    return metrics.boundingRect(QRectF(QPointF(0, 0), kMeasureBox), Qt::AlignLeft | Qt::AlignTop, text)
        .size();
}

double BaseDrawView::getTextWithWhenDrawWithText(const QString& text, int fontSize) {
    return getTextCGSizeWhenDrawWithText(text, fontSize).width();
}

double BaseDrawView::getTextHightWhenDrawWithText(const QString& text, int fontSize) {
    return getTextCGSizeWhenDrawWithText(text, fontSize).height();
}

void BaseDrawView::drawQuartWithColor(const QColor& color, QPointF point) {
    if (!m_painter) {
        return;
    }
    m_painter->setPen(QPen(color, kLineWidth));
    m_painter->setBrush(color);
    // `point` is the lower-left corner: in a view 100 high, y 10 puts the square's top at 80.
    m_painter->drawRect(toWidget(QRectF(point, QSizeF(10, 10))));
    // Left set, the brush would fill shapes that a subclass later means only to outline through
    // painter().
    m_painter->setBrush(Qt::NoBrush);
}

void BaseDrawView::drawPointWithRedius(double radius, const QColor& color, QPointF center) {
    if (!m_painter) {
        return;
    }
    QPainterPath path;
    // Only the centre is turned; a circle looks the same either way up.
    path.addEllipse(toWidget(center), radius, radius);
    m_painter->fillPath(path, color);
}

void BaseDrawView::drawConstomerRect(QRectF rect, const QColor& color) {
    if (m_painter) {
        m_painter->fillRect(toWidget(rect), color);
    }
}

}  // namespace kq
