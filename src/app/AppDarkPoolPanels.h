#pragma once

#include "features/stockdetail/ui/StockDetailViewController.h"

#include <memory>

namespace kq {

class KQRDSDataManager;
class MarketDataPort;

// The stock page's grey-market venue rows: which venues a security has today, from the Hong Kong market's
// grey-market configuration, and the live panel of each, which every page's owner hands it.
namespace AppDarkPoolPanels {

// The panels read `port`.
StockDetailParts::DarkPoolPanelMaker makePanelMaker(std::shared_ptr<MarketDataPort> port);
// The venues of the grey-market records of `service`'s cache.
StockDetailViewController::DarkPoolVenues venuesOfToday(std::shared_ptr<KQRDSDataManager> service);

}  // namespace AppDarkPoolPanels

}  // namespace kq
