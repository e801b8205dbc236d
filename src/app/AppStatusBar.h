#pragma once

#include <functional>
#include <memory>

namespace kq {

class BottomStateBarController;
class KQRDSDataManager;
class KQRDSRequestProxy;
class KQStatusReportView;

// The status bar and the desktop ticker joined to the rest of the terminal: the market-data service the shell
// hands them, the site chooser and the link (`requestProxy`'s; none: the bar's reconnect and change of server
// do nothing), the stock screen, the chart screens' mini chart and the
// operator's site. The ticker brings the application forward through `showMainWindow`.
std::unique_ptr<BottomStateBarController> makeBottomStateBar(const std::shared_ptr<KQRDSDataManager>& service,
                                                             std::shared_ptr<KQRDSRequestProxy> requestProxy);
std::unique_ptr<KQStatusReportView> makeStatusTicker(const std::shared_ptr<KQRDSDataManager>& service,
                                                     std::function<void()> showMainWindow);
// The radar window at the main window's lower right, the radar started; the one engine of the process is
// made over `service` at the first opening.
void openRadarWindow(const std::shared_ptr<KQRDSDataManager>& service);

}  // namespace kq
