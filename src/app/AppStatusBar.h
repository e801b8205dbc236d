#pragma once

#include <functional>
#include <memory>

namespace kq {

class BottomStateBarController;
class KQStatusReportView;

// The status bar and the desktop ticker joined to the rest of the terminal: the market-data service, the
// site chooser and the link, the stock screen, the chart screens' mini chart and the operator's site. The
// ticker brings the application forward through `showMainWindow`.
std::unique_ptr<BottomStateBarController> makeBottomStateBar();
std::unique_ptr<KQStatusReportView> makeStatusTicker(std::function<void()> showMainWindow);
// The radar window at the main window's lower right, the radar started.
void openRadarWindow();

}  // namespace kq
