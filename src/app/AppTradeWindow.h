#pragma once

#include "app/MainScreensShell.h"

#include <functional>
#include <memory>
#include <string>

namespace kq {

class KQRDSDataManager;
class MainTradeViewController;
class TradeInstancetype;

// The trade mode's screen as the program makes it: the trading window with the program's trade login
// (the broker chooser when no broker is named, the trade-only login panel otherwise), its desktop notices
// (whose action brings the trade mode up through `showTradeMode`) and the application's state. The trade
// login posts its results on the notification centre, where the window hears them. It hands the window every
// area's children, its mini chart the selected stock's time-sharing chart over `manager`. The window and all
// it shows trade over `sessions`, the registry of the shell's owner, which outlives the window.
std::unique_ptr<MainTradeViewController> makeAppTradeWindow(std::function<void()> showTradeMode,
                                                            std::shared_ptr<KQRDSDataManager> manager,
                                                            TradeInstancetype& sessions,
                                                            MainScreensShell::Notify scheduleNotification);

}  // namespace kq
