#include "features/chart/ui/QtChartCanvas.h"

#include "features/chart/ui/BarSkyline.h"
#include "ui/ImageUtils.h"
#include "ui/ThemeColors.h"

#include <QLineF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QVector>

#include <algorithm>
#include <cmath>

namespace kq {

namespace {

// Below this, bars are filled one by one: their outline is not worth working out.
constexpr size_t kFewestBarsAsStrips = 16;

}  // namespace

QtChartCanvas::QtChartCanvas(QPainter& painter, double scaleFactor)
    : m_painter(painter), m_scaleFactor(scaleFactor) {}

void QtChartCanvas::setAntialiasing(bool on) {
    m_painter.setRenderHint(QPainter::Antialiasing, on);
}

void QtChartCanvas::usePen(const ThemeColor& color, double lineWidth, std::span<const double> dash) {
    QPen pen(ThemeColors::toQColor(color));
    pen.setWidthF(lineWidth);
    pen.setCapStyle(Qt::FlatCap);
    if (!dash.empty()) {
        QList<qreal> pattern;
        for (const double length : dash) {
            // Qt's dash lengths are in line widths.
            pattern.append(length / (lineWidth > 0 ? lineWidth : 1));
        }
        pen.setDashPattern(pattern);
    }
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
}

void QtChartCanvas::fillRects(std::span<const ChartRect> rects, const ThemeColor& color) {
    const QColor fill = ThemeColors::toQColor(color);
    const bool aliased = !m_painter.testRenderHint(QPainter::Antialiasing) && m_scaleFactor == 1;
    // Whole-pixel rectangles without antialiasing take the painter's plain fill, far cheaper than the
    // rasteriser that fractional ones go through.
    const bool whole = aliased && std::all_of(rects.begin(), rects.end(), [](const ChartRect& rect) {
                           return rect.x == std::floor(rect.x) && rect.y == std::floor(rect.y) &&
                                  rect.width == std::floor(rect.width) &&
                                  rect.height == std::floor(rect.height);
                       });
    if (!whole && aliased && m_painter.transform().type() == QTransform::TxNone && !m_painter.hasClipping() &&
        m_painter.device()) {
        // Fractional ones (a tick chart's volume hairlines) as the whole pixels the painter would fill.
        const QSize device(m_painter.device()->width(), m_painter.device()->height());
        if (const auto pixels = aliasedPixelsOf(rects, device)) {
            fillRects(*pixels, color);
            return;
        }
    }
    if (whole) {
        // Many narrow bars of one opaque colour (a day's volume, folded per pixel column) are filled as the
        // strips of their outline, the same pixels in far fewer rows.
        const bool asStrips = rects.size() >= kFewestBarsAsStrips && fill.alpha() == 255 &&
                              m_painter.transform().type() <= QTransform::TxTranslate &&
                              (m_painter.compositionMode() == QPainter::CompositionMode_SourceOver ||
                               m_painter.compositionMode() == QPainter::CompositionMode_Source);
        if (const auto strips = asStrips ? BarSkyline::stripsOf(rects) : std::nullopt) {
            for (const QRect& strip : *strips) {
                m_painter.fillRect(strip, fill);
            }
            return;
        }
        for (const auto& rect : rects) {
            m_painter.fillRect(QRect(static_cast<int>(rect.x), static_cast<int>(rect.y),
                                     static_cast<int>(rect.width), static_cast<int>(rect.height)),
                               fill);
        }
        return;
    }
    QVector<QRectF> list;
    list.reserve(static_cast<qsizetype>(rects.size()));
    for (const auto& rect : rects) {
        list.append(QRectF(rect.x, rect.y, rect.width, rect.height));
    }
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(fill);
    m_painter.drawRects(list.constData(), static_cast<int>(list.size()));
    m_painter.setBrush(Qt::NoBrush);
}

std::optional<QRect> QtChartCanvas::aliasedPixelsOf(const ChartRect& rect, const QSize& device) {
    if (!(rect.width > 0) || !(rect.height > 0) || !std::isfinite(rect.width) ||
        !std::isfinite(rect.height)) {
        return std::nullopt;
    }
    // The raster engine fills a rectangle as a line through the middles of its left and right edges, as
    // thick as the rectangle is high, and without antialiasing takes the pixels whose centres the line
    // covers. The steps below are its own, in its order: a different order of the same sums rounds
    // differently where an edge lies on a pixel's centre.
    const qreal middle = (rect.y + (rect.y + rect.height)) * 0.5;
    const qreal thickness = rect.height / rect.width;
    const qreal x = (rect.x + (rect.x + rect.width)) * 0.5;
    const qreal dx = std::fabs((rect.x + rect.width) - rect.x) * 0.5;
    const qreal dy = thickness * dx;
    const qreal top = middle - dy;
    const qreal bottom = middle + dy;
    const qreal halfWidth = 0.5 * (1 / thickness) * (bottom - top);
    const qreal left = x - halfWidth;
    const qreal right = x + halfWidth;
    // Past the surface the engine clips the line first, which rounds on other sums.
    if (rect.x < 0 || rect.y < 0 || rect.x + rect.width > device.width() ||
        rect.y + rect.height > device.height()) {
        return std::nullopt;
    }
    // Less than a 64th of a pixel across or high: nothing.
    if (static_cast<int>((right - left) * 64.) == 0 || static_cast<int>((bottom - top) * 64.) == 0) {
        return QRect();
    }
    const int firstRow = static_cast<int>(top + 0.5);
    const int lastRow = bottom < 0.5 ? -1 : static_cast<int>(bottom - 0.5);
    const int firstColumn = static_cast<int>(left + 0.5);
    const int lastColumn = right < 0.5 ? -1 : static_cast<int>(right - 0.5);
    if (lastRow < firstRow || lastColumn < firstColumn) {
        return QRect();
    }
    return QRect(QPoint(firstColumn, firstRow), QPoint(lastColumn, lastRow));
}

std::optional<std::vector<ChartRect>> QtChartCanvas::aliasedPixelsOf(std::span<const ChartRect> rects,
                                                                     const QSize& device) {
    std::vector<ChartRect> pixels;
    pixels.reserve(rects.size());
    for (const ChartRect& rect : rects) {
        const auto covered = aliasedPixelsOf(rect, device);
        if (!covered) {
            return std::nullopt;
        }
        if (!covered->isEmpty()) {
            pixels.push_back({static_cast<double>(covered->x()), static_cast<double>(covered->y()),
                              static_cast<double>(covered->width()), static_cast<double>(covered->height())});
        }
    }
    return pixels;
}

void QtChartCanvas::strokeRects(std::span<const ChartRect> rects, const ThemeColor& color, double lineWidth) {
    QVector<QRectF> list;
    list.reserve(static_cast<qsizetype>(rects.size()));
    for (const auto& rect : rects) {
        list.append(QRectF(rect.x, rect.y, rect.width, rect.height));
    }
    usePen(color, lineWidth);
    m_painter.drawRects(list.constData(), static_cast<int>(list.size()));
}

void QtChartCanvas::strokeSegments(std::span<const ChartPoint> ends, const ThemeColor& color,
                                   double lineWidth, std::span<const double> dash) {
    QVector<QLineF> lines;
    lines.reserve(static_cast<qsizetype>(ends.size() / 2));
    for (size_t i = 0; i + 1 < ends.size(); i += 2) {
        lines.append(QLineF(ends[i].x, ends[i].y, ends[i + 1].x, ends[i + 1].y));
    }
    usePen(color, lineWidth, dash);
    m_painter.drawLines(lines.constData(), static_cast<int>(lines.size()));
}

void QtChartCanvas::strokePolyline(std::span<const ChartPoint> points, const ThemeColor& color,
                                   double lineWidth) {
    QVector<QPointF> list;
    list.reserve(static_cast<qsizetype>(points.size()));
    for (const auto& point : points) {
        list.append(QPointF(point.x, point.y));
    }
    usePen(color, lineWidth);
    m_painter.drawPolyline(list.constData(), static_cast<int>(list.size()));
}

void QtChartCanvas::fillPolygonGradient(std::span<const ChartPoint> points, const ThemeColor& color,
                                        double topY, double bottomY, double topAlpha) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const auto& point : points) {
        polygon.append(QPointF(point.x, point.y));
    }
    QLinearGradient gradient(QPointF(0, topY), QPointF(0, bottomY));
    gradient.setSpread(QGradient::PadSpread);
    QColor top = ThemeColors::toQColor(color);
    top.setAlphaF(static_cast<float>(topAlpha));
    QColor bottom = top;
    bottom.setAlphaF(0);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    m_painter.save();
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(gradient);
    m_painter.drawPolygon(polygon);
    m_painter.restore();
}

void QtChartCanvas::strokeEllipse(const ChartRect& box, const ThemeColor& color, double lineWidth) {
    usePen(color, lineWidth);
    m_painter.drawEllipse(QRectF(box.x, box.y, box.width, box.height));
}

void QtChartCanvas::fillEllipse(const ChartRect& box, const ThemeColor& color) {
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(ThemeColors::toQColor(color));
    m_painter.drawEllipse(QRectF(box.x, box.y, box.width, box.height));
    m_painter.setBrush(Qt::NoBrush);
}

void QtChartCanvas::drawImage(std::string_view asset, const ChartRect& frame) {
    const QImage image = ImageUtils::imageNamed(asset);
    if (!image.isNull()) {
        m_painter.drawImage(QRectF(frame.x, frame.y, frame.width, frame.height), image);
    }
}

void QtChartCanvas::drawText(std::string_view text, ChartPoint at, const ThemeColor& color, double fontSize) {
    const auto& laidOut = m_fonts.laidOut(text, fontSize);
    m_painter.setFont(laidOut.font);
    m_painter.setPen(ThemeColors::toQColor(color));
    // Placed by its top left, as the text's ascent above the baseline.
    m_painter.drawStaticText(QPointF(at.x, at.y), laidOut.text);
}

ChartSize QtChartCanvas::textSize(std::string_view text, double fontSize) {
    return m_fonts.textSize(text, fontSize);
}

}  // namespace kq
