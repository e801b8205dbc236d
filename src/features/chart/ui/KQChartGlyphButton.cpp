/*
 * Draws its glyph with plain lines and rectangles inside the widget's rectangle, so the shapes
 * scale with the button. The checked state picks between the two glyphs, but only on a checkable
 * button, and the pressed state changes the ink. Colours are looked up at each paint, so a repaint
 * is enough to pick up a new theme.
 */
#include "features/chart/ui/KQChartGlyphButton.h"

#include "ui/ThemeColors.h"

#include <QPainter>

namespace kq {

KQChartGlyphButton::KQChartGlyphButton(Glyph normal, Glyph selected, int tag, QWidget* parent)
    : QAbstractButton(parent), m_normal(normal), m_selected(selected), m_tag(tag) {
    setCursor(Qt::PointingHandCursor);
    // Clicking a button leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
}

void KQChartGlyphButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor ink = ThemeColors::colorWithName(isDown() ? "g-appThirdColor" : "g-appColor");
    painter.setPen(QPen(ink, 1));
    // At the 18 by 18 size hint the box runs from 2.5 to 15.5, 13 wide, with its centre at 9.
    const QRectF box = QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5);
    const QPointF c = box.center();
    switch (isCheckable() && isChecked() ? m_selected : m_normal) {
    case Glyph::Minus:
        painter.drawLine(QPointF(box.left(), c.y()), QPointF(box.right(), c.y()));
        break;
    case Glyph::Plus:
        painter.drawLine(QPointF(box.left(), c.y()), QPointF(box.right(), c.y()));
        painter.drawLine(QPointF(c.x(), box.top()), QPointF(c.x(), box.bottom()));
        break;
    case Glyph::LeftPane:
    case Glyph::RightPane: {
        painter.drawRect(box);
        const double w = box.width() / 3;
        const QRectF pane = m_normal == Glyph::LeftPane ? QRectF(box.left(), box.top(), w, box.height())
                                                        : QRectF(box.right() - w, box.top(), w, box.height());
        painter.fillRect(pane, ink);
        break;
    }
    case Glyph::FullScreen:
    case Glyph::ExitFullScreen: {
        const double a = box.width() / 3;
        const bool out = (isCheckable() && isChecked() ? m_selected : m_normal) == Glyph::FullScreen;
        // Bit 0 of the index picks right or left, bit 1 bottom or top: 0 is top left, 3 bottom
        // right.
        for (int corner = 0; corner < 4; ++corner) {
            const double x = corner % 2 ? box.right() : box.left();
            const double y = corner / 2 ? box.bottom() : box.top();
            const double dx = (corner % 2 ? -a : a) * (out ? 1 : -1);
            const double dy = (corner / 2 ? -a : a) * (out ? 1 : -1);
            // Entering full screen, each angle has its vertex on the box corner and arms running
            // inward. Leaving it, the vertex sits a third of the box inward and the arms run back
            // out to the edges: at top left, dx = -a puts it at x + a.
            const QPointF p = out ? QPointF(x, y) : QPointF(x - dx, y - dy);
            painter.drawLine(p, p + QPointF(dx, 0));
            painter.drawLine(p, p + QPointF(0, dy));
        }
        break;
    }
    case Glyph::MultiChart: {
        const double h = box.width() / 2;
        for (int i = 0; i < 4; ++i) {
            // Four squares in two rows, each one unit short of half the box so that a gap remains;
            // a 13 wide box gives sides of 5.5.
            painter.drawRect(QRectF(box.left() + (i % 2) * h, box.top() + (i / 2) * h, h - 1, h - 1));
        }
        break;
    }
    case Glyph::SingleChart:
        painter.drawRect(box);
        painter.drawLine(QPointF(box.left() + 2, box.bottom() - 3), QPointF(c.x(), c.y()));
        painter.drawLine(QPointF(c.x(), c.y()), QPointF(box.right() - 2, box.top() + 3));
        break;
    }
    // Drawn last, over the glyph, in the top right corner.
    if (m_showRed) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 59, 48));
        painter.drawEllipse(QRectF(width() - 6, 0, 6, 6));
    }
}

}  // namespace kq
