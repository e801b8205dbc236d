/*
 * Turns each drawing call into a rectangle and unites the rectangles in one region. Calls that
 * carry points are first reduced to their bounding box, calls that carry boxes go straight to
 * add(), and text is measured to get its box. The offset built up by translate(), kept on a stack
 * by save() and restore(), is applied when a box is added, so a later translation does not move
 * what is already gathered.
 */
#include "features/chart/ui/ChartBoundsCanvas.h"

#include <QRectF>

#include <algorithm>

namespace kq {

namespace {

constexpr double kAntialiasing = 1;

}  // namespace

void ChartBoundsCanvas::restore() {
    // A restore without a matching save leaves the offset as it is.
    if (!m_saved.empty()) {
        m_offset = m_saved.back();
        m_saved.pop_back();
    }
}

void ChartBoundsCanvas::add(const ChartRect& box, double grow) {
    const double margin = grow + kAntialiasing;
    const QRectF area(box.x + m_offset.x() - margin, box.y + m_offset.y() - margin, box.width + 2 * margin,
                      box.height + 2 * margin);
    // Rounding goes outward, so a pixel touched in part is covered whole.
    m_area += area.toAlignedRect();
}

void ChartBoundsCanvas::addBoxOf(std::span<const ChartPoint> points, double grow) {
    // With no points minmax_element returns the end iterator, which must not be dereferenced
    // below.
    if (points.empty()) {
        return;
    }
    const auto [minX, maxX] = std::minmax_element(points.begin(), points.end(),
                                                  [](const auto& a, const auto& b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(points.begin(), points.end(),
                                                  [](const auto& a, const auto& b) { return a.y < b.y; });
    add({minX->x, minY->y, maxX->x - minX->x, maxY->y - minY->y}, grow);
}

void ChartBoundsCanvas::fillRects(std::span<const ChartRect> rects, const ThemeColor& /*color*/) {
    for (const ChartRect& rect : rects) {
        add(rect, 0);
    }
}

void ChartBoundsCanvas::strokeRects(std::span<const ChartRect> rects, const ThemeColor& /*color*/,
                                    double lineWidth) {
    for (const ChartRect& rect : rects) {
        add(rect, lineWidth / 2);
    }
}

void ChartBoundsCanvas::strokeSegments(std::span<const ChartPoint> ends, const ThemeColor& /*color*/,
                                       double lineWidth, std::span<const double> /*dash*/) {
    // Each pair gets its own box, which keeps the gaps between segments out of the region; an
    // unpaired last point is skipped.
    for (size_t i = 0; i + 1 < ends.size(); i += 2) {
        addBoxOf(ends.subspan(i, 2), lineWidth / 2);
    }
}

void ChartBoundsCanvas::strokePolyline(std::span<const ChartPoint> points, const ThemeColor& /*color*/,
                                       double lineWidth) {
    addBoxOf(points, lineWidth / 2);
}

void ChartBoundsCanvas::fillPolygonGradient(std::span<const ChartPoint> points, const ThemeColor& /*color*/,
                                            double /*topY*/, double /*bottomY*/, double /*topAlpha*/) {
    addBoxOf(points, 0);
}

void ChartBoundsCanvas::strokeEllipse(const ChartRect& box, const ThemeColor& /*color*/, double lineWidth) {
    add(box, lineWidth / 2);
}

void ChartBoundsCanvas::fillEllipse(const ChartRect& box, const ThemeColor& /*color*/) {
    add(box, 0);
}

void ChartBoundsCanvas::drawImage(std::string_view /*asset*/, const ChartRect& frame) {
    add(frame, 0);
}

void ChartBoundsCanvas::drawText(std::string_view text, ChartPoint at, const ThemeColor& /*color*/,
                                 double fontSize) {
    const ChartSize size = m_fonts.textSize(text, fontSize);
    add({at.x, at.y, size.width, size.height}, 0);
}

ChartSize ChartBoundsCanvas::textSize(std::string_view text, double fontSize) {
    return m_fonts.textSize(text, fontSize);
}

}  // namespace kq
