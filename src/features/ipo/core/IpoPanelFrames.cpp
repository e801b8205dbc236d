/*
 * Caps each panel's preferred size to the visible screen through one helper, the full list and
 * filings sharing the default height and the industry panel passing its own.
 */
#include "features/ipo/core/IpoPanelFrames.h"

#include <algorithm>

namespace kq {
namespace {

IpoPanelFrames::Size panelSize(int width, int visibleWidth, int visibleHeight,
                               int height = IpoPanelFrames::kHeight) {
    // A visible height of 600 leaves 500 for a 562-high panel; 800 leaves the full 562.
    return {std::min(width, visibleWidth), std::min(height, visibleHeight - IpoPanelFrames::kScreenMargin)};
}

}  // namespace

IpoPanelFrames::Size IpoPanelFrames::fullList(int visibleWidth, int visibleHeight) {
    return panelSize(kFullListWidth, visibleWidth, visibleHeight);
}

IpoPanelFrames::Size IpoPanelFrames::filings(int visibleWidth, int visibleHeight) {
    return panelSize(kFilingsWidth, visibleWidth, visibleHeight);
}

IpoPanelFrames::Size IpoPanelFrames::industry(int visibleWidth, int visibleHeight) {
    return panelSize(kIndustryWidth, visibleWidth, visibleHeight, kIndustryHeight);
}

}  // namespace kq
