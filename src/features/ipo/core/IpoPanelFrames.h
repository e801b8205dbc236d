#pragma once

namespace kq {

// The sizes of the windows the IPO panels open, from the main screen's visible area: never wider than the
// screen, never taller than it less 100.
struct IpoPanelFrames {
    struct Size {
        int width = 0;
        int height = 0;
        bool operator==(const Size&) const = default;
    };

    static constexpr int kFullListWidth = 830;
    static constexpr int kFilingsWidth = 423;
    static constexpr int kHeight = 562;
    static constexpr int kIndustryWidth = 983;
    static constexpr int kIndustryHeight = 632;
    static constexpr int kScreenMargin = 100;

    static Size fullList(int visibleWidth, int visibleHeight);
    static Size filings(int visibleWidth, int visibleHeight);
    // The stocks of a new stock's industry.
    static Size industry(int visibleWidth, int visibleHeight);
};

}  // namespace kq
