/*
 * Computes where the bars, groups, touch areas and balloon of a chart lie, in coordinates whose y
 * grows downwards. scaleOf turns the axis levels into a Scale, whose ratio gives a value's share
 * of the distance from zero to the top or bottom level. barEnd converts that share into a y
 * position, and singleHitRect and balloonFrame build on it. A missing value is treated as 0
 * throughout.
 */
#include "features/ipo/core/FinanceChartGeometry.h"

#include "features/ipo/core/FinanceAnalyseData.h"

#include <algorithm>
#include <cmath>

namespace kq {

std::optional<FinanceChartGeometry::Scale> FinanceChartGeometry::scaleOf(const std::vector<double>& labels) {
    if (labels.size() < 2) return std::nullopt;
    Scale scale;
    bool hasZero = false;
    for (size_t i = 0; i < labels.size(); ++i) {
        if (!std::isfinite(labels[i])) return std::nullopt;
        // Compared in single precision, so a level that only rounds to zero as a float also serves
        // as the zero line.
        if (static_cast<float>(labels[i]) == 0.0f) {
            hasZero = true;
            scale.zeroIndex = i;  // the last zero wins
        }
        scale.top = std::max(scale.top, labels[i]);
        scale.bottom = std::min(scale.bottom, labels[i]);
    }
    if (!hasZero) return std::nullopt;
    return scale;
}

bool FinanceChartGeometry::Scale::canPlace(double value) const {
    const double v = FinanceMissingValue::drawn(value);
    return v >= 0 ? v <= top : v >= bottom;
}

// Negative values are divided by the negative bottom, so the share is positive on both sides: -5
// over a bottom of -10 gives 0.5. The tests on top and bottom prevent division by zero, and shares
// stop at 1, so a value that canPlace refuses would be drawn at full length.
double FinanceChartGeometry::Scale::ratio(double value) const {
    const double v = FinanceMissingValue::drawn(value);
    if (v >= 0) return top > 0 ? std::min(1.0, v / top) : 0;
    return bottom < 0 ? std::min(1.0, v / bottom) : 0;
}

FinanceChartGeometry::FinanceChartGeometry(double width, double height) : m_width(width), m_height(height) {}

std::vector<double> FinanceChartGeometry::xPositions(size_t count) const {
    const double w = xAxisMax() - kOriginX;
    if (count == 0) return {};
    if (count == 1) return {kOriginX + w / 2};
    const double slot = w / static_cast<double>(count);
    std::vector<double> xs;
    xs.reserve(count);
    // Each point sits two thirds into its slot: three points on a width of 300 lie 66.7, 166.7 and
    // 266.7 from the origin. A single point is centred above instead.
    for (size_t i = 0; i < count; ++i)
        xs.push_back(kOriginX + slot * (static_cast<double>(i) + 2.0 / 3.0));
    return xs;
}

std::vector<double> FinanceChartGeometry::yPositions(size_t count) const {
    // Fewer than two levels would make the divisor count - 1 zero or wrap it around.
    if (count < 2) return {};
    std::vector<double> ys;
    ys.reserve(count);
    for (size_t i = 0; i < count; ++i)
        ys.push_back(origin().y - static_cast<double>(i) * plotHeight() / static_cast<double>(count - 1));
    return ys;
}

double FinanceChartGeometry::barEnd(const Scale& scale, double zeroY, double base, double value) const {
    const double v = FinanceMissingValue::drawn(value);
    // The second factor for negative values is itself zero or negative, so h turns negative and
    // the bar runs down. With zeroY 80, the origin at 100 and a share of 0.5, h is -10 and a base
    // of 80 ends at 90.
    const double h = v > 0 ? (zeroY - kTop) * scale.ratio(v) : (zeroY - origin().y) * scale.ratio(v);
    return base - h;
}

std::vector<double> FinanceChartGeometry::groupMemberXs(double x, size_t count) {
    // The middle of the positions 1 to count: for three bars it is 2, giving offsets of -1, 0 and
    // 1 pitch; for two it is 1.5, giving -0.5 and 0.5.
    const double centre = (static_cast<double>(count) + 1) / 2;
    std::vector<double> xs;
    xs.reserve(count);
    for (size_t j = 0; j < count; ++j)
        xs.push_back(x + (static_cast<double>(j + 1) - centre) * (kBarWidth + kBarGap));
    return xs;
}

FinanceChartGeometry::Rect FinanceChartGeometry::groupHitRect(double x, size_t count) const {
    const double n = static_cast<double>(count);
    const double width = kBarWidth * n + kBarGap * std::max(0.0, n - 1) + kGroupHitExtra;
    return {x - width / 2, kTop, width, plotHeight()};
}

FinanceChartGeometry::Rect FinanceChartGeometry::singleHitRect(const Scale& scale, double zeroY, double x,
                                                               double value) const {
    const double end = barEnd(scale, zeroY, zeroY, value);
    // A negative bar ends below the zero line, so the smaller y is picked as the top. The extra
    // reach is added above the bar only.
    const double top = std::min(end, zeroY) - kSingleHitExtra;
    return {x - kSingleHitWidth / 2, top, kSingleHitWidth, std::max(end, zeroY) - top};
}

FinanceChartGeometry::Balloon FinanceChartGeometry::balloonFrame(const Scale& scale, double zeroY, double x,
                                                                 double value, double maxWidth) const {
    // For a negative bar the tip stays at the zero line. A tip too close to the plot's top is then
    // moved down to keep the minimum drop.
    double tipY = std::min(zeroY, barEnd(scale, zeroY, zeroY, value));
    if (tipY - kBalloonMinDrop < kTop) tipY = kTop + kBalloonMinDrop;
    Balloon balloon;
    // True when the balloon's right edge would pass the axis end. It is then mirrored, and in both
    // positions the pointer, one inset from the balloon's edge, stays at x.
    balloon.arrowPointOnRight = x + maxWidth - kBalloonPointerInset > xAxisMax();
    const double left =
        balloon.arrowPointOnRight ? x + kBalloonPointerInset - maxWidth : x - kBalloonPointerInset;
    balloon.frame = {left, tipY - kBalloonHeight, maxWidth, kBalloonHeight};
    return balloon;
}

}  // namespace kq
