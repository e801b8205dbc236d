#pragma once

#include "features/chart/core/ChartCanvas.h"
#include "features/chart/ui/ChartTextCache.h"

#include <QPointF>
#include <QRegion>

#include <vector>

namespace kq {

// A canvas that draws nothing and gathers, in whole points, where its calls would paint: a host draws some
// marks on it to learn what their repaint must cover. Each mark's box takes a point of antialiasing on every
// side.
class ChartBoundsCanvas : public ChartCanvas {
public:
    // `scaleFactor`: that of the surface the marks are drawn on.
    explicit ChartBoundsCanvas(double scaleFactor) : m_scaleFactor(scaleFactor) {}

    const QRegion& area() const { return m_area; }

    void save() override { m_saved.push_back(m_offset); }
    void restore() override;
    void translate(double dx, double dy) override { m_offset += QPointF(dx, dy); }
    void setAntialiasing(bool /*on*/) override {}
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

private:
    // `grow`: how far past the box the mark paints (half a line's width).
    void add(const ChartRect& box, double grow);
    void addBoxOf(std::span<const ChartPoint> points, double grow);

    double m_scaleFactor;
    QPointF m_offset;
    std::vector<QPointF> m_saved;
    QRegion m_area;
    ChartFonts m_fonts;
};

}  // namespace kq
