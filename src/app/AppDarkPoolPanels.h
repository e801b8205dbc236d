#pragma once

#include "features/stockdetail/ui/StockDetailViewController.h"

#include <memory>

namespace kq {

// The stock page's grey-market venue rows: which venues a security has today, from the Hong Kong market's
// grey-market configuration, and the live panel of each, installed once for every page.
namespace AppDarkPoolPanels {

// The panels read `manager`; null: the process-wide data manager.
void installPanelMaker(std::shared_ptr<KQRDSDataManagerProtocol> manager = nullptr);
StockDetailViewController::DarkPoolVenues venuesOfToday();

}  // namespace AppDarkPoolPanels

}  // namespace kq
