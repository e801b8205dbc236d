/*
 * Places bubbles by plain arithmetic on rectangles. As y grows upwards, a bubble above starts at
 * the rectangle's maxY, while one below must also subtract its own height.
 */
#include "ui/controls/TipsPlacement.h"

#include <algorithm>

namespace kq {

double TipsPlacement::verticalY(const Rect& rect, const Rect& bounds, double bubbleHeight) {
    // Equal centres count as the lower half, so the bubble goes above.
    if (bounds.midY() >= rect.midY()) {
        return rect.maxY() + kGap;
    }
    return rect.minY() - bubbleHeight - kGap;
}

double TipsPlacement::chartX(const Rect& rect, double minX, double maxX) {
    float x = static_cast<float>(rect.x + rect.width / 2 - kWideWidth / 2);
    x = std::min(x, static_cast<float>(maxX - kWideWidth));
    // Applied last, so the left limit wins in a tight range: minX 0 and maxX 100 give at most −45
    // above, then 0 here.
    x = std::max(x, static_cast<float>(minX));
    return x;
}

void TipsPlacement::edgeOrigin(const Rect& rect, uint64_t edge, double width, double height, double* x,
                               double* y) {
    switch (edge) {
    case 0:
        *x = rect.midX() - width / 2;
        *y = rect.minY() - height - kGap;
        break;
    case 1:
        *x = rect.minX() - width - kGap;
        *y = rect.midY() - height / 2;
        break;
    case 2:
        *x = rect.midX() - width / 2;
        *y = rect.maxY() + kGap;
        break;
    default:
        *x = rect.maxX() + kGap;
        *y = rect.midY() - height / 2;
        break;
    }
}

}  // namespace kq
