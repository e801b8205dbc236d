#pragma once

#include "app/MainScreensShell.h"
#include "trade/link/TradeEnvironment.h"

#include <functional>
#include <memory>
#include <string>

namespace kq {

class KQRDSDataManager;
class MainTradeViewController;

// The trade mode's screen as the program makes it: the trading window with the program's trade login
// (the broker chooser when no broker is named, the trade-only login panel otherwise), its desktop notices
// (whose action brings the trade mode up through `showTradeMode`) and the application's state. The trade
// login posts its results on the notification centre, where the window hears them. It hands the window every
// area's children, its mini chart the selected stock's time-sharing chart over `manager`. The window and all
// it shows trade over the registry of `tradeLogin`, the trade log-in of the shell's owner, whose registry
// outlives the window; a piece of it missing throws std::invalid_argument.
std::unique_ptr<MainTradeViewController> makeAppTradeWindow(std::function<void()> showTradeMode,
                                                            std::shared_ptr<KQRDSDataManager> manager,
                                                            const TradeLoginEnvironment& tradeLogin,
                                                            MainScreensShell::Notify scheduleNotification);

}  // namespace kq
