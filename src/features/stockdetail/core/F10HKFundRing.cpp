/*
 * Works out the geometry of a four-part ring showing retail and main-force money flow. sharesOf()
 * reduces a flow record to four percentages in the order retail in, retail out, main force out,
 * main force in. wedges() and callouts() lay them out clockwise from the top, and firstAnimated()
 * with nextAnimated() gives the order in which the parts appear. The layout and animation
 * functions clean the shares they are given, so they accept raw input and agree on which parts are
 * empty.
 */
#include "features/stockdetail/core/F10HKFundRing.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kq {

namespace {

using Ring = F10HKFundRing;

// NaN, infinity and negative values become 0, which the callers treat as a part that is not there.
double ringSafe(double value) {
    return std::isfinite(value) && value > 0 ? value : 0;
}

// The start point and quadrant of a callout at `theta`, in single precision as the placement rule has it.
std::pair<Ring::Point, int> ringStartPoint(double theta, Ring::Point centre, double radius) {
    // The angle runs clockwise from twelve o'clock, so sine gives x and cosine gives y, and up
    // means a smaller y. At 30 degrees and radius 100 the point lies 50 right of and about 87
    // above the centre, in quadrant 1. The quadrants go on as 2 upper left, 3 lower left, 4 lower
    // right. A dx of exactly 0 counts as left.
    const float radians = static_cast<float>(theta * std::numbers::pi / 180.0);
    const float dx = static_cast<float>(radius) * std::sin(radians);
    const float dy = static_cast<float>(radius) * std::cos(radians);
    const double ax = std::fabs(dx), ay = std::fabs(dy);
    if (dx > 0) {
        if (dy > 0) return {{centre.x + ax, centre.y - ay}, 1};
        return {{centre.x + ax, centre.y + ay}, 4};
    }
    if (dy > 0) return {{centre.x - ax, centre.y - ay}, 2};
    return {{centre.x - ax, centre.y + ay}, 3};
}

}  // namespace

std::optional<Ring::Shares> F10HKFundRing::sharesOf(const std::optional<FundDistribution>& record) {
    if (!record) return std::nullopt;
    // Entries 0 and 1 are the main force (super-large, large), 2 and 3 retail.
    const auto sumOf = [](const FundDistribution::Amounts& amounts, size_t from) {
        // Absolute values make the result independent of whether the record gives outflows a
        // negative sign.
        return std::fabs(static_cast<double>(amounts[from])) +
               std::fabs(static_cast<double>(amounts[from + 1]));
    };
    const Shares amounts = {sumOf(record->inflow, 2), sumOf(record->outflow, 2), sumOf(record->outflow, 0),
                            sumOf(record->inflow, 0)};
    double total = 0;
    for (const double amount : amounts) {
        if (!std::isfinite(amount)) return std::nullopt;
        total += amount;
    }
    // Written as a negated comparison so that NaN fails too; a zero total would otherwise divide
    // by zero. Amounts of 20, 40, 60 and 80 total 200 and become 10, 20, 30 and 40 percent.
    if (!(total > 0) || !std::isfinite(total)) return std::nullopt;
    Shares shares{};
    for (size_t i = 0; i < kShareCount; ++i)
        shares[i] = amounts[i] / total * 100;
    return shares;
}

Ring::Shares F10HKFundRing::sanitized(const Shares& shares) {
    Shares out{};
    for (size_t i = 0; i < kShareCount; ++i)
        out[i] = ringSafe(shares[i]);
    return out;
}

// Each wedge starts where the one before ended. Shares 25, 25, 0, 50 give 0 to 90, 90 to 180, no
// wedge, and 180 to 360 degrees. The shares are not rescaled, so a sum below 100 leaves a gap at
// the end.
std::vector<Ring::Wedge> F10HKFundRing::wedges(const Shares& input) {
    const Shares shares = sanitized(input);
    std::vector<Wedge> out;
    double start = 0;
    for (size_t i = 0; i < kShareCount; ++i) {
        if (shares[i] == 0) continue;
        out.push_back({static_cast<Share>(i), start / 100 * 360, (start + shares[i]) / 100 * 360});
        start += shares[i];
    }
    return out;
}

// A label sits at the middle of its wedge unless the wedge ends in a given range, where a fixed
// angle replaces it. A first share of 4 ends at 14.4 degrees and is labelled at 7.2; a first share
// of 10 ends at 36 and is labelled at 15.
double F10HKFundRing::labelAngle(const Shares& input, Share share) {
    const Shares s = sanitized(input);
    const double a = s[kSanhuIn], b = s[kSanhuOut], d = s[kZhuhuOut], e = s[kZhuhuIn];
    switch (share) {
    case kSanhuIn: {
        const double end = a / 100 * 360;
        return end > 15 ? 15 : a / 100 * 180;
    }
    case kSanhuOut: {
        const double end = (a + b) / 100 * 360;
        return end > 165 && end < 180 ? 165 : a / 100 * 360 + b / 100 * 180;
    }
    case kZhuhuOut: {
        const double end = (a + b + d) / 100 * 360;
        return end > 205 && end < 270 ? 205 : (a + b) / 100 * 360 + d / 100 * 180;
    }
    case kZhuhuIn:
    case kShareCount:
        break;
    }
    // Shares adding up to 100 end at 360 degrees, so this label then stands at 345. The middle is
    // used only when the sum stays at or below about 95.8.
    const double end = (a + b + d + e) / 100 * 360;
    return end > 345 ? 345 : (a + b + d) / 100 * 360 + e / 100 * 180;
}

std::vector<Ring::Callout> F10HKFundRing::callouts(const Shares& input, double width, double height) {
    const Shares shares = sanitized(input);
    const Point centre{width / 2, height / 2};
    const double leader = leaderLength(width);
    std::vector<Callout> out;
    for (size_t i = 0; i < kShareCount; ++i) {
        if (shares[i] == 0) continue;
        Callout c;
        c.share = static_cast<Share>(i);
        c.theta = labelAngle(shares, c.share);
        const auto [start, quadrant] = ringStartPoint(c.theta, centre, calloutRadius(width));
        c.start = start;
        c.quadrant = quadrant;
        const bool right = quadrant == 1 || quadrant == 4;
        const bool upper = quadrant == 1 || quadrant == 2;
        // Outward by a step, kept so that the leader stays inside the view, never inward of the start.
        c.elbow.x = right ? std::max(start.x, std::min(start.x + kElbowStep, width - leader))
                          : std::min(start.x, std::max(start.x - kElbowStep, leader));
        c.elbow.y = upper ? std::min(start.y, std::max(start.y - kElbowStep, kEdgeMargin))
                          : std::max(start.y, std::min(start.y + kElbowStep, height - kEdgeMargin));
        c.end = {right ? c.elbow.x + leader : c.elbow.x - leader, c.elbow.y};
        // A rectangle needs its left edge, which is the elbow on the right side of the ring but
        // the leader's outer end on the left side. The title then stands above the leader and the
        // rate below it.
        const double left = right ? c.elbow.x : c.end.x;
        c.titleRect = {left, c.elbow.y - kTextHeight, leader, kTextHeight};
        c.rateRect = {left, c.elbow.y, leader, kTextHeight};
        c.alignRight = right;
        // Each rate is rounded by itself, so the texts need not add up to 100, and a share of 0.3
        // reads "0%".
        c.rateText = fmt::format("{:.0f}%", shares[i]);
        out.push_back(std::move(c));
    }
    return out;
}

// Returns kZhuhuIn when the other three are empty, even if its own share is 0 as well.
Ring::Share F10HKFundRing::firstAnimated(const Shares& input) {
    const Shares shares = sanitized(input);
    for (const Share share : {kSanhuIn, kSanhuOut, kZhuhuOut}) {
        if (shares[share] != 0) return share;
    }
    return kZhuhuIn;
}

// For shares 30, 0, 20, 50 the steps after kSanhuIn are kZhuhuOut, kZhuhuIn and then nothing. From
// kSanhuIn or kSanhuOut with no later part before it, kZhuhuIn follows whatever its share, so a
// caller can be given a part that has no wedge.
std::optional<Ring::Share> F10HKFundRing::nextAnimated(const Shares& input, Share share) {
    const Shares shares = sanitized(input);
    for (size_t next = static_cast<size_t>(share) + 1; next < kZhuhuIn; ++next) {
        if (shares[next] != 0) return static_cast<Share>(next);
    }
    if (share == kZhuhuIn) return std::nullopt;
    // After main-force outflow the chain ends unless the main-force inflow has a share.
    if (share == kZhuhuOut && shares[kZhuhuIn] == 0) return std::nullopt;
    return kZhuhuIn;
}

}  // namespace kq
