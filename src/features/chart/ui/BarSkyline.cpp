#include "features/chart/ui/BarSkyline.h"

#include <algorithm>
#include <cmath>

namespace kq {

std::optional<std::vector<QRect>> BarSkyline::stripsOf(std::span<const ChartRect> bars) {
    if (bars.empty()) {
        return std::nullopt;
    }
    const double baseline = bars.front().maxY();
    double left = bars.front().x;
    double right = bars.front().maxX();
    for (const ChartRect& bar : bars) {
        const bool whole = bar.x == std::floor(bar.x) && bar.y == std::floor(bar.y) &&
                           bar.width == std::floor(bar.width) && bar.height == std::floor(bar.height);
        if (!whole || bar.width < 0 || bar.height < 0 || bar.height > kMaxSpread || bar.maxY() != baseline) {
            return std::nullopt;
        }
        left = std::min(left, bar.x);
        right = std::max(right, bar.maxX());
    }
    if (right - left > kMaxSpread || std::abs(baseline) > kMaxSpread || std::abs(left) > kMaxSpread) {
        return std::nullopt;
    }
    const int origin = static_cast<int>(left);
    const int bottom = static_cast<int>(baseline);
    // The height of the outline over each pixel column.
    std::vector<int> heights(static_cast<size_t>(right - left), 0);
    for (const ChartRect& bar : bars) {
        const int height = static_cast<int>(bar.height);
        const auto first = heights.begin() + (static_cast<int>(bar.x) - origin);
        for (auto column = first; column != first + static_cast<int>(bar.width); ++column) {
            *column = std::max(*column, height);
        }
    }
    // Left to right, a stack of the strips still open (where each began, how high it reaches, each higher
    // than the one below): a column lower than the top closes the strips above it, a higher one opens one.
    struct Open {
        int start;
        int height;
    };
    std::vector<Open> open;
    std::vector<QRect> strips;
    const int columns = static_cast<int>(heights.size());
    for (int column = 0; column <= columns; ++column) {
        const int height = column < columns ? heights[static_cast<size_t>(column)] : 0;
        int start = column;
        while (!open.empty() && open.back().height > height) {
            const Open top = open.back();
            open.pop_back();
            const int below = std::max(height, open.empty() ? 0 : open.back().height);
            strips.emplace_back(origin + top.start, bottom - top.height, column - top.start,
                                top.height - below);
            start = top.start;
        }
        if (height > (open.empty() ? 0 : open.back().height)) {
            open.push_back({start, height});
        }
    }
    return strips;
}

}  // namespace kq
