#pragma once

#include "features/chart/core/ChartCanvas.h"
#include "features/chart/ui/ChartTextCache.h"

#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

namespace kq {

// The chart canvas over a QPainter: every batch becomes one Qt call (a rectangle list, a line list, one
// path), so a frame's cost follows the number of colours, not the number of candles.
class QtChartCanvas : public ChartCanvas {
public:
    // `scaleFactor`: device pixels per point of the surface painted on.
    QtChartCanvas(QPainter& painter, double scaleFactor);

    void save() override { m_painter.save(); }
    void restore() override { m_painter.restore(); }
    void translate(double dx, double dy) override { m_painter.translate(dx, dy); }
    void setAntialiasing(bool on) override;
    double backingScaleFactor() const override { return m_scaleFactor; }

    void fillRects(std::span<const ChartRect> rects, const ThemeColor& color) override;
    void strokeRects(std::span<const ChartRect> rects, const ThemeColor& color, double lineWidth) override;
    void strokeSegments(std::span<const ChartPoint> ends, const ThemeColor& color, double lineWidth,
                        std::span<const double> dash) override;
    void strokePolyline(std::span<const ChartPoint> points, const ThemeColor& color,
                        double lineWidth) override;
    void fillPolygonGradient(std::span<const ChartPoint> points, const ThemeColor& color, double topY,
                             double bottomY, double topAlpha) override;
    void strokeEllipse(const ChartRect& box, const ThemeColor& color, double lineWidth) override;
    void fillEllipse(const ChartRect& box, const ThemeColor& color) override;
    void drawImage(std::string_view asset, const ChartRect& frame) override;
    void drawText(std::string_view text, ChartPoint at, const ThemeColor& color, double fontSize) override;
    ChartSize textSize(std::string_view text, double fontSize) override;

    // The pixels the painter fills for a rectangle without antialiasing on an untransformed, unclipped
    // surface of `device` pixels: none for one of no pixel; not known (nullopt) for one of no positive size
    // or not inside the surface, which the painter then fills itself.
    static std::optional<QRect> aliasedPixelsOf(const ChartRect& rect, const QSize& device);
    static std::optional<std::vector<ChartRect>> aliasedPixelsOf(std::span<const ChartRect> rects,
                                                                 const QSize& device);

private:
    void usePen(const ThemeColor& color, double lineWidth, std::span<const double> dash = {});

    QPainter& m_painter;
    double m_scaleFactor;
    ChartFonts m_fonts;
};

}  // namespace kq
