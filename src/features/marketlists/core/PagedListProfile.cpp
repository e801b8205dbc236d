#include "features/marketlists/core/PagedListProfile.h"

#include <array>

namespace kq {

namespace {

using MenuReport = PagedListProfile::MenuReport;
using ByTypeRule = PagedListProfile::ByTypeRule;

constexpr uint8_t kAllMarkets = 255;
constexpr int32_t kSortByChangePercent = 16;
constexpr int32_t kNoSort = -1;

// Every list refreshes while the market of its probe code trades. The Taiwan list grows by pages that never
// replace a listed row, so a refresh there would only ask again for rows it keeps; it has no timer work.
// Its rows on screen are kept live like those of the other lists.
constexpr std::array<PagedListProfile, 6> kProfiles = {{
    {MarketListKind::HongKong, "HKMarketViewController", kAllMarkets, 'A', 'E', kSortByChangePercent,
     "turnover", 1, false, MenuReport::Delegate, ByTypeRule::AsIs, "主板", 2, 15.0, "EHSI", 0.1, false, false,
     false, false, true, true, std::nullopt},
    {MarketListKind::US, "USAMarketViewController", 'N', 'A', 'N', kSortByChangePercent, "turnover", 2, false,
     MenuReport::Delegate, ByTypeRule::OneOrTwo, "全部美股", 5, 10.0, "NAAPL", 0.3, true, false, true, false,
     false, false, std::nullopt},
    {MarketListKind::AShare, "AMarketViewController", kAllMarkets, 'A', kAllMarkets, kSortByChangePercent,
     "turnover", 3, true, MenuReport::Delegate, ByTypeRule::OneOrTwo, "沪深A股", 1, 10.0, "B1A0001", 0.3, false,
     true, false, false, true, true, std::nullopt},
    {MarketListKind::ShanghaiConnect, "HGTMarketViewController", 'E', 'A', 'B', kSortByChangePercent, "turnover",
     4, false, MenuReport::TargetAction, ByTypeRule::AsIs, std::nullopt, 1, 10.0, "EHSI", 0.3, false, false,
     false, false, true, true, "hgt"},
    {MarketListKind::ShenzhenConnect, "SGTMarketViewController", 'E', 'A', 'A', kSortByChangePercent, "turnover",
     5, false, MenuReport::TargetAction, ByTypeRule::AsIs, std::nullopt, 1, 10.0, "EHSI", 0.3, false, false,
     false, false, true, true, "hhsgt"},
    {MarketListKind::Taiwan, "TWMarketViewController", 'W', 'A', 'W', kNoSort, std::nullopt, 7, false,
     MenuReport::TargetAction, ByTypeRule::AsIs, std::nullopt, 1, 10.0, std::nullopt, 0.3, false, false, false,
     true, true, true, std::nullopt},
}};

}  // namespace

const PagedListProfile& PagedListProfile::profile(MarketListKind kind) {
    return kProfiles[static_cast<size_t>(kind)];
}

std::span<const PagedListProfile> PagedListProfile::all() {
    return kProfiles;
}

}  // namespace kq
