#pragma once

#include <memory>

namespace kq {

class KQRDSDataManager;
class MainScreens;
class MarketViewController;

// The market mode's lists: a chosen row opens the stock screen, the watchlist tab (made the first time it
// is chosen) has the grid of small charts and the quote-rights banner, the detail page beside the lists
// follows the selected row. Taiwan's quotes come where the edition or the broker's downloaded trade
// configuration adds them.
std::unique_ptr<MarketViewController> makeAppMarketScreen(MainScreens& screens,
                                                          const std::shared_ptr<KQRDSDataManager>& manager);

}  // namespace kq
