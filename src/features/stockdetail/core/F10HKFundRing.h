#pragma once

#include "features/stockdetail/core/FundDistribution.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// The geometry of the fund-flow ring: four shares of a security's money flow in ring order (retail inflow,
// retail outflow, main-force outflow, main-force inflow), each a percentage of the whole, drawn as wedges
// clockwise from twelve o'clock, one after another, with a callout for each non-zero share. Coordinates are
// the view's, origin top left, y down; angles are degrees clockwise from twelve o'clock.
class F10HKFundRing {
public:
    enum Share : size_t { kSanhuIn = 0, kSanhuOut = 1, kZhuhuOut = 2, kZhuhuIn = 3, kShareCount = 4 };
    using Shares = std::array<double, kShareCount>;

    struct Point {
        double x = 0;
        double y = 0;
        bool operator==(const Point&) const = default;
    };
    struct Rect {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
    };
    struct Wedge {
        Share share = kSanhuIn;
        double startDegrees = 0;
        double endDegrees = 0;
    };
    struct Callout {
        Share share = kSanhuIn;
        double theta = 0;
        int quadrant = 1;  // 1 upper right, 2 upper left, 3 lower left, 4 lower right
        Point start;       // the dot's top left corner
        Point elbow;
        Point end;
        Rect titleRect;
        Rect rateRect;
        bool alignRight = true;
        std::string rateText;
    };
    struct Colour {
        int red, green, blue;
    };

    static constexpr double kInnerInset = 18;
    static constexpr double kCalloutGap = 10;
    static constexpr double kElbowStep = 25;
    static constexpr double kEdgeMargin = 20;
    static constexpr double kTextHeight = 20;
    static constexpr double kDotSide = 4;
    static constexpr double kStepSeconds = 0.2;
    // The callout colours, which the ring keeps whatever the skin.
    static constexpr std::array<Colour, kShareCount> kColours = {
        {{48, 143, 255}, {147, 199, 255}, {247, 167, 161}, {236, 79, 70}}};
    static constexpr std::array<std::string_view, kShareCount> kTitles = {"散户流入", "散户流出", "主力流出",
                                                                          "主力流入"};

    // The shares of a record: each of retail and main-force inflow and outflow over the sum of all four, by
    // absolute value, in percent. Nothing for no record, or one whose amounts are all 0 or not finite: the
    // ring then shows "--" and no wedge.
    static std::optional<Shares> sharesOf(const std::optional<FundDistribution>& record);

    // A share that is negative or not finite counts as 0.
    static Shares sanitized(const Shares& shares);
    // The wedges of the non-zero shares, in ring order.
    static std::vector<Wedge> wedges(const Shares& shares);
    // The callouts of the non-zero shares in a view of `width` × `height`, in ring order.
    static std::vector<Callout> callouts(const Shares& shares, double width, double height);
    // Where a share's label sits, before placement.
    static double labelAngle(const Shares& shares, Share share);

    // The animation chain: the first share to grow, and the one after `share` (nothing: the chain ends).
    static Share firstAnimated(const Shares& shares);
    static std::optional<Share> nextAnimated(const Shares& shares, Share share);

    // The widest view of `height` whose callouts stay inside it: the callouts' circle keeps kEdgeMargin from
    // the top and bottom.
    static double maxWidthForHeight(double height) { return 2 * height - 4 * (kCalloutGap + kEdgeMargin); }
    static double ringRadius(double width) { return width / 4; }
    static double calloutRadius(double width) { return width / 4 + kCalloutGap; }
    static double leaderLength(double width) { return width / 4 - kCalloutGap; }
};

}  // namespace kq
