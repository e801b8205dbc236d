#pragma once

#include "features/stockdetail/ui/StockDetailViewController.h"

#include <memory>

namespace kq {

class MarketDataPort;

// The stock page's grey-market venue rows: which venues a security has today, from the Hong Kong market's
// grey-market configuration, and the live panel of each, installed once for every page.
namespace AppDarkPoolPanels {

// The panels read `port`; null: the process-wide data service's.
void installPanelMaker(std::shared_ptr<MarketDataPort> port = nullptr);
StockDetailViewController::DarkPoolVenues venuesOfToday();

}  // namespace AppDarkPoolPanels

}  // namespace kq
