#pragma once

#include <cstdint>

namespace kq {

// Where a tips bubble goes beside a rectangle of interest, in the positioning view's coordinates with the
// y axis pointing up from its bottom edge. No display needed.
class TipsPlacement {
public:
    struct Rect {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
        double minX() const { return x; }
        double maxX() const { return x + width; }
        double midX() const { return x + width / 2; }
        double minY() const { return y; }
        double maxY() const { return y + height; }
        double midY() const { return y + height / 2; }
    };

    static constexpr double kWideWidth = 145;
    static constexpr double kGap = 2;
    static constexpr double kMargin = 5;

    // The side of the rectangle that faces the middle of the view: above a rectangle in the lower half.
    static double verticalY(const Rect& rect, const Rect& bounds, double bubbleHeight);
    // Centred on the rectangle, then at most maxX − 145, then at least minX (single precision).
    static double chartX(const Rect& rect, double minX, double maxX);
    // The bubble's origin for an edge code: 0 below, 1 left, 2 above, anything else right of the rectangle.
    static void edgeOrigin(const Rect& rect, uint64_t edge, double width, double height, double* x,
                           double* y);
};

}  // namespace kq
