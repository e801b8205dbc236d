#include "features/ipo/core/IpoPanelFrames.h"

#include <algorithm>

namespace kq {
namespace {

IpoPanelFrames::Size panelSize(int width, int visibleWidth, int visibleHeight) {
    return {std::min(width, visibleWidth),
            std::min(IpoPanelFrames::kHeight, visibleHeight - IpoPanelFrames::kScreenMargin)};
}

}  // namespace

IpoPanelFrames::Size IpoPanelFrames::fullList(int visibleWidth, int visibleHeight) {
    return panelSize(kFullListWidth, visibleWidth, visibleHeight);
}

IpoPanelFrames::Size IpoPanelFrames::filings(int visibleWidth, int visibleHeight) {
    return panelSize(kFilingsWidth, visibleWidth, visibleHeight);
}

}  // namespace kq
