#pragma once

#include "foundation/ThemeColor.h"

#include <span>
#include <string_view>

namespace kq {

struct ChartPoint {
    double x = 0;
    double y = 0;
};

struct ChartSize {
    double width = 0;
    double height = 0;
};

struct ChartRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
};

// Where the chart items and indicators draw: a flipped surface (origin top left, y down), texts placed by
// their top-left corner. The calls take whole batches so that a frame of a thousand candles costs a handful
// of calls, one per colour. The screens implement it over their painter; the core never sees one.
class ChartCanvas {
public:
    virtual ~ChartCanvas() = default;

    virtual void save() = 0;
    virtual void restore() = 0;
    virtual void translate(double dx, double dy) = 0;
    virtual void setAntialiasing(bool on) = 0;
    // Device pixels per point.
    virtual double backingScaleFactor() const = 0;

    virtual void fillRects(std::span<const ChartRect> rects, const ThemeColor& color) = 0;
    virtual void strokeRects(std::span<const ChartRect> rects, const ThemeColor& color, double lineWidth) = 0;
    // Separate segments: points 0–1, 2–3, …; `dash` (on, off, …) empty for a solid line.
    virtual void strokeSegments(std::span<const ChartPoint> ends, const ThemeColor& color, double lineWidth,
                                std::span<const double> dash = {}) = 0;
    virtual void strokePolyline(std::span<const ChartPoint> points, const ThemeColor& color,
                                double lineWidth) = 0;
    // Fills the closed polygon with `color` fading vertically from `topAlpha` at `topY` to transparent at
    // `bottomY`, not extended past either end.
    virtual void fillPolygonGradient(std::span<const ChartPoint> points, const ThemeColor& color, double topY,
                                     double bottomY, double topAlpha) = 0;
    virtual void strokeEllipse(const ChartRect& box, const ThemeColor& color, double lineWidth) = 0;
    virtual void fillEllipse(const ChartRect& box, const ThemeColor& color) = 0;
    // The bundle image `asset` scaled into `frame`; nothing when there is no such image.
    virtual void drawImage(std::string_view asset, const ChartRect& frame) = 0;
    // One line of UTF-8 text in the system font of `fontSize` points, its top-left corner at `at`.
    virtual void drawText(std::string_view text, ChartPoint at, const ThemeColor& color, double fontSize) = 0;
    virtual ChartSize textSize(std::string_view text, double fontSize) = 0;
};

}  // namespace kq
