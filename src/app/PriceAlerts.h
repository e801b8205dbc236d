#pragma once

#include "app/MainScreensShell.h"
#include "features/stockdetail/ui/StockDetailOfFastTransactionViewController.h"

#include <memory>

namespace kq {

class KQRDSDataManager;
class MainScreens;

// Joins the price-alert engine to the running terminal: its watchlist, prompt, notification (through
// `deliverNotification`) and stock-screen hooks, and its start two seconds after the screens are made.
// Answers the hooks of a stock page's bell and alert editor, which every stock page takes.
FastTransactionHooks makePriceAlerts(MainScreens& screens, const std::shared_ptr<KQRDSDataManager>& manager,
                                     MainScreensShell::Notify deliverNotification);

}  // namespace kq
