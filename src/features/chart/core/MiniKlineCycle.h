#pragma once

#include <cstdint>
#include <vector>

namespace kq {

// What the small chart card does when it loads a tab or a zoom button is pressed. The card runs the full
// screen's load cycle with a few differences that are easy to lose in the screen code, so they are decided
// here: the rights check comes before every load, a removed A-share loads nothing at all, and the push
// channel is closed before, not after, a week, month or year load (those charts do not follow the market).
class MiniKlineCycle {
public:
    // The tab bar's tags.
    static constexpr int64_t kTabFS = 0;
    static constexpr int64_t kTabRK = 1;
    static constexpr int64_t kTabWK = 2;
    static constexpr int64_t kTabMK = 3;
    static constexpr int64_t kTabYK = 4;
    static constexpr int64_t kZoomOutTag = 5;
    static constexpr int64_t kZoomInTag = 6;
    // The time-sharing tab shows fsDays + 1 days.
    static constexpr int64_t kMaxFsDays = 4;
    // Bars change width by this rate per zoom click.
    static constexpr int32_t kBarZoomRate = 4;

    enum class Step {
        ClearWithoutRights,  // clear the chart and show the grey-market marker images; nothing is asked
        Clear,               // clear the chart and set the grey-market sign
        CloseChannel,
        LoadFS,    // today's time-sharing (fsDayCount 1) or several days
        LoadBars,  // bars of chartingType
        OpenChannel,
    };
    struct Plan {
        std::vector<Step> steps;
        int32_t fsDayCount = 0;
        int64_t chartingType = 0;
    };
    // The steps of loading `tab`. `removedAShare`: a Shanghai or Shenzhen stock outside the connect lists
    // whose quotes the user's broker removes; the chart stays cleared.
    static Plan changeTabItem(int64_t tab, int64_t fsDays, bool hasPermission, bool removedAShare);

    struct Zoom {
        int64_t fsDays = 0;
        bool reload = false;   // the time-sharing tab loads again with fsDays
        bool barZoom = false;  // the bar item zooms by kBarZoomRate
    };
    // Zoom on the time-sharing tab changes the day count, on the bar tabs the bar width.
    static Zoom zoom(int64_t tab, int64_t fsDays, bool zoomIn);

    // `typeOfStock` as the quote model classifies the code (2: a Shanghai or Shenzhen security that is not an
    // index).
    static bool isRemovedAShare(int32_t typeOfStock, bool inConnectLists, bool brokerRemovesAShares);
};

}  // namespace kq
