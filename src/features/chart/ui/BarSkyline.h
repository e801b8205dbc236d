#pragma once

#include "features/chart/core/ChartCanvas.h"

#include <QRect>

#include <optional>
#include <span>
#include <vector>

namespace kq {

// Whole-pixel bars standing on one baseline (volume bars) as the fewest rectangles that cover exactly the
// same pixels: horizontal strips of the outline they make together. The painter fills a rectangle row by
// row, so bars one pixel wide cost a call per pixel of their height; strips a few hundred pixels wide cost
// a call per row of a whole run of bars. Overlapping bars become their union, so only an opaque fill may be
// drawn this way. Nothing when the bars are not whole pixels, do not share a baseline, are empty, or spread
// wider or stand taller than `kMaxSpread` pixels.
class BarSkyline {
public:
    static constexpr int kMaxSpread = 1 << 15;

    static std::optional<std::vector<QRect>> stripsOf(std::span<const ChartRect> bars);
};

}  // namespace kq
