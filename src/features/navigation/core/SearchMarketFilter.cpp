/*
 * Maps a filter choice to a market test on a code, either a ReportBase check or a prefix
 * comparison. The two switches treat unlisted values in opposite ways, so a new button or market
 * needs its own case.
 */
#include "features/navigation/core/SearchMarketFilter.h"

#include "marketdata/model/records/ReportBase.h"

namespace kq {

bool SearchMarketFilter::buttonKeeps(int button, std::string_view code) {
    switch (button) {
    case kButtonAll:
        return true;
    case kButtonHongKong:
        return ReportBase::isHK(code);
    case kButtonUS:
        return ReportBase::isUS(code);
    case kButtonMainland:
        return ReportBase::isSZ(code) || ReportBase::isSH(code);
    case kButtonTaiwan:
        return ReportBase::isTW(code);
    default:
        // An unlisted tag filters out every code.
        return false;
    }
}

bool SearchMarketFilter::historyKeeps(uint64_t marketType, std::string_view entry) {
    switch (marketType) {
    case kMarketMainland:
        return ReportBase::isChinaMarket(entry);
    case kMarketShenzhen:
        return ReportBase::isSZ(entry);
    case kMarketShanghai:
        return ReportBase::isSH(entry);
    case kMarketHongKong:
        return ReportBase::isHK(entry);
    case kMarketUS:
        return ReportBase::isUS(entry);
    case kMarketAustralia:
        return entry.starts_with(kAustraliaPrefix);
    case kMarketSingapore:
        return entry.starts_with(kSingaporePrefix);
    default:
        // kMarketAll ends up here, as does any other value from 7 up.
        return true;
    }
}

}  // namespace kq
