#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace kq {

// Where the finance bar chart puts things, in flipped coordinates (y grows downwards) of a view `width` by
// `height`: the plot frame, the x positions of the values, the y positions of the labels, bar heights and
// the rectangles a click is tested against, and the balloon's frame.
class FinanceChartGeometry {
public:
    static constexpr double kOriginX = 13.25;
    static constexpr double kBottomInset = 42.5;
    static constexpr double kTop = 45.5;
    static constexpr double kRightInset = 12.75;
    static constexpr double kBarWidth = 10;
    static constexpr double kBarGap = 3.1;
    static constexpr double kSingleHitWidth = 36;
    static constexpr double kSingleHitExtra = 2;
    static constexpr double kGroupHitExtra = 6;
    static constexpr double kBalloonHeight = 40;
    static constexpr double kBalloonMinDrop = 50;
    static constexpr double kBalloonPointerInset = 15;

    struct Point {
        double x = 0;
        double y = 0;
    };
    struct Rect {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
        bool contains(Point p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    };

    // How the y labels scale a value: positive values against the top label, negative ones against the
    // bottom one. None for fewer than two labels, none at 0 or a label that is no finite number; labels
    // that are all 0 place only 0, at the zero line.
    struct Scale {
        double top = 0;
        double bottom = 0;
        size_t zeroIndex = 0;
        // Whether a value lies within the labels (a missing one counts as 0).
        bool canPlace(double value) const;
        // 0 to 1: how far the value reaches towards its outermost label.
        double ratio(double value) const;
    };
    static std::optional<Scale> scaleOf(const std::vector<double>& labels);

    FinanceChartGeometry(double width, double height);

    Point origin() const { return {kOriginX, m_height - kBottomInset}; }
    double xAxisMax() const { return m_width - kRightInset; }
    double yAxisMax() const { return kTop; }
    double plotHeight() const { return origin().y - kTop; }

    // One value centred; otherwise position i two thirds into its slot.
    std::vector<double> xPositions(size_t count) const;
    // Label 0 on the bottom edge, the last on the top edge; none for fewer than two labels.
    std::vector<double> yPositions(size_t count) const;

    // The y of a bar's end standing on `base` with its height measured from the zero line `zeroY`.
    double barEnd(const Scale& scale, double zeroY, double base, double value) const;
    // The centres of a group of n bars around x.
    static std::vector<double> groupMemberXs(double x, size_t count);
    Rect groupHitRect(double x, size_t count) const;
    // A single bar stands on the zero line `zeroY` (the bottom edge when the labels start at 0); its
    // rectangle covers the bar and 2 more beyond its end, so a bar of 0 is still clickable.
    Rect singleHitRect(const Scale& scale, double zeroY, double x, double value) const;

    struct Balloon {
        Rect frame;
        bool arrowPointOnRight = false;
    };
    // The balloon of a single bar of `value` at x, `maxWidth` wide: its pointer on the bar's upper end, at
    // least 50 below the plot's top, flipped to the right edge where it would pass the plot's right edge.
    Balloon balloonFrame(const Scale& scale, double zeroY, double x, double value, double maxWidth) const;

private:
    double m_width;
    double m_height;
};

}  // namespace kq
