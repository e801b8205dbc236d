#pragma once

#include <optional>

namespace kq {

// The overflow rules of the horizontal title tab bar, in points: when the arrows and the edge shades show
// and where an arrow click moves the strip. W is the width of all tabs together, x and w the origin and
// width of the visible part of the strip.
class TitleTabBarScroll {
public:
    static constexpr double kArrowStep = 100;
    // The tabs must be at least this much wider than the scrolling area before the arrows appear.
    static constexpr double kOverflowMargin = 12;

    static bool arrowsShown(double scrollViewWidth, double documentWidth);
    static bool leftShadeShown(double x);
    static bool rightShadeShown(double x, double w, double documentWidth);
    // The new origin after the right arrow; nothing when the strip already shows its end.
    static std::optional<double> rightArrowTarget(double x, double w, double documentWidth);
    // The new origin after the left arrow; nothing at the start.
    static std::optional<double> leftArrowTarget(double x);
};

}  // namespace kq
