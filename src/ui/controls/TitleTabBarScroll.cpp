/*
 * Derives the overflow hints and the arrow targets from widths and the scroll origin alone. The
 * strip's right end is the tabs' width cut to whole points.
 */
#include "ui/controls/TitleTabBarScroll.h"

#include <algorithm>
#include <cmath>

namespace kq {

bool TitleTabBarScroll::arrowsShown(double scrollViewWidth, double documentWidth) {
    // Tabs 512 wide in a 500-point area already show the arrows, as 500 > 500 is false.
    return !(scrollViewWidth > documentWidth - kOverflowMargin);
}

bool TitleTabBarScroll::leftShadeShown(double x) {
    return x > 0;
}

bool TitleTabBarScroll::rightShadeShown(double x, double w, double documentWidth) {
    return !(x + w >= std::trunc(documentWidth));
}

std::optional<double> TitleTabBarScroll::rightArrowTarget(double x, double w, double documentWidth) {
    const double end = std::trunc(documentWidth);
    if (x + w == end) {
        return std::nullopt;
    }
    // With x 250, w 300 and tabs 600.4 wide, 50 points remain, so the target is 300.
    return x + std::trunc(std::min(kArrowStep, end - (x + w)));
}

std::optional<double> TitleTabBarScroll::leftArrowTarget(double x) {
    if (x == 0) {
        return std::nullopt;
    }
    return std::max(0.0, x - kArrowStep);
}

}  // namespace kq
