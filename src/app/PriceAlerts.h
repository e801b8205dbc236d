#pragma once

#include <memory>

namespace kq {

class KQRDSDataManager;
class MainScreens;

// Joins the price-alert engine to the running terminal: its watchlist, prompt, notification and stock-screen
// hooks, the stock page's bell and alert editor, and its start two seconds after the screens are made.
void installPriceAlerts(MainScreens& screens, const std::shared_ptr<KQRDSDataManager>& manager);

}  // namespace kq
