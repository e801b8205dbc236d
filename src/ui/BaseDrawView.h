#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QWidget>

class QPainter;

namespace kq {

// The base of the hand-drawn small charts and bars (the money-flow line, columns and pie, the percentage
// bars): a view whose drawing pass, drawRect(), works in unflipped coordinates (origin bottom left, y
// upwards) through a few primitives. The primitives draw at once into the pass in progress and leave their
// pen settings behind for the next stroke, as the charts expect. Main thread only, inside drawRect().
class BaseDrawView : public QWidget {
public:
    static constexpr double kLineWidth = 0.5;

    explicit BaseDrawView(QWidget* parent = nullptr);

    // A line 0.5 wide in `color`, dashed 0.5 on and 2 off when `dotted`, else solid.
    void drawLineStarPoint(QPointF start, QPointF end, bool dotted, const QColor& color);
    // `text` with the lower-left corner of its box at `point`, in the system font of `fontSize`.
    void drawText(const QString& text, QPointF point, const QColor& color, double fontSize);
    // The size of `text` in the system font of `fontSize`, laid out within 100 by 15 points.
    static QSizeF getTextCGSizeWhenDrawWithText(const QString& text, int fontSize);
    static double getTextWithWhenDrawWithText(const QString& text, int fontSize);
    static double getTextHightWhenDrawWithText(const QString& text, int fontSize);
    // A filled and stroked 10 × 10 square whose origin is `point`.
    void drawQuartWithColor(const QColor& color, QPointF point);
    void drawPointWithRedius(double radius, const QColor& color, QPointF center);
    void drawConstomerRect(QRectF rect, const QColor& color);

    // A point of the drawing coordinates in the widget's own (y downwards).
    QPointF toWidget(QPointF point) const { return {point.x(), height() - point.y()}; }
    QRectF toWidget(const QRectF& rect) const {
        return {rect.x(), height() - rect.y() - rect.height(), rect.width(), rect.height()};
    }

protected:
    // The drawing pass; the base draws nothing.
    virtual void drawRect() {}
    void paintEvent(QPaintEvent* event) override;
    // The painter of the pass in progress; null outside it.
    QPainter* painter() const { return m_painter; }

private:
    QPainter* m_painter = nullptr;
};

}  // namespace kq
