/*
 * Maps a trade market number to a search filter with one switch that keeps no state.
 */
#include "features/trade/ui/TradeCodeSearch.h"

#include "features/trade/core/TradeOrderTicketChecks.h"

namespace kq {

uint64_t tradeSearchFilterOfMarket(int32_t market) {
    using namespace TradeOrderMarket;
    switch (market) {
    case kShenzhenA:
    // Market number 3 yields filter 1, not filter 3: the two numberings are separate.
    case 3:
    case kShenzhenConnect:
        return 1;
    case kShanghaiA:
    case 5:
    case kShanghaiConnect:
        return 2;
    case kUS:
        return 4;
    case kAustralia:
        return 5;
    case kSingapore:
        return 6;
    default:
        return 3;
    }
}

}  // namespace kq
