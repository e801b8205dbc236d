#pragma once

#include "features/trade/ui/TradeWindowParts.h"

#include <memory>

namespace kq {

class MarketDataPort;
class RecentlyViewedStore;

// The maker of the trading window's watchlist and recently-viewed tabs: the left pane's tab bar with the
// trade identifier (no price-alert tab), whose picked row becomes the window's security and which follows a
// security the window imports from elsewhere. `store` null: the signed-in user's recently viewed list.
TradeWindowPartMaker makeAppTradeWatchlistTabs(std::shared_ptr<MarketDataPort> port,
                                               std::shared_ptr<RecentlyViewedStore> store = nullptr);

}  // namespace kq
