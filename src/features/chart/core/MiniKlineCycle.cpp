/*
 * Decides, without touching the chart or the network, what a tab load or a zoom press leads to.
 * The results are plain values: an ordered list of steps for the caller to run, or the new day
 * count with flags saying what to redo.
 */
#include "features/chart/core/MiniKlineCycle.h"

namespace kq {

MiniKlineCycle::Plan MiniKlineCycle::changeTabItem(int64_t tab, int64_t fsDays, bool hasPermission,
                                                   bool removedAShare) {
    Plan plan;
    if (!hasPermission) {
        plan.steps = {Step::ClearWithoutRights};
        return plan;
    }
    plan.steps = {Step::Clear};
    if (removedAShare) {
        return plan;
    }
    switch (tab) {
    case kTabFS:
        // The stored value counts the extra days, so 0 asks for one day and 4 for five.
        plan.fsDayCount = static_cast<int32_t>(fsDays + 1);
        plan.steps.push_back(Step::LoadFS);
        plan.steps.push_back(Step::OpenChannel);
        break;
    case kTabRK:
        plan.chartingType = tab;
        plan.steps.push_back(Step::LoadBars);
        plan.steps.push_back(Step::OpenChannel);
        break;
    case kTabWK:
    case kTabMK:
    case kTabYK:
        // The channel goes first: a push arriving during the load must not reach bars that never update.
        plan.chartingType = tab;
        plan.steps.push_back(Step::CloseChannel);
        plan.steps.push_back(Step::LoadBars);
        break;
    default:
        break;
    }
    return plan;
}

MiniKlineCycle::Zoom MiniKlineCycle::zoom(int64_t tab, int64_t fsDays, bool zoomIn) {
    Zoom zoom{fsDays, false, false};
    if (tab != kTabFS) {
        zoom.barZoom = tab >= kTabRK && tab <= kTabYK;
        return zoom;
    }
    // The day count stays within 0 to kMaxFsDays. At either end the press leaves it unchanged and
    // reload stays false, so nothing is fetched again.
    if (zoomIn && fsDays >= 1) {
        zoom.fsDays = fsDays - 1;
        zoom.reload = true;
    } else if (!zoomIn && fsDays < kMaxFsDays) {
        zoom.fsDays = fsDays + 1;
        zoom.reload = true;
    }
    return zoom;
}

bool MiniKlineCycle::isRemovedAShare(int32_t typeOfStock, bool inConnectLists, bool brokerRemovesAShares) {
    return typeOfStock == 2 && !inConnectLists && brokerRemovesAShares;
}

}  // namespace kq
