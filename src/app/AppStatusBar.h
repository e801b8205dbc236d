#pragma once

#include <functional>
#include <memory>

namespace kq {

class BottomStateBarController;
class KQRDSDataManager;
class KQRDSRequestProxy;
class KQStatusReportView;

// The windows the bar's buttons open, which the shell keeps; without one its button is hidden (the radar's)
// or disabled (the preferences').
struct StatusBarWindows {
    std::function<void()> radar;
    std::function<void()> preferences;
};

// The status bar and the desktop ticker joined to the rest of the terminal: the market-data service the shell
// hands them, the site chooser and the link (`requestProxy`'s; none: the bar's reconnect and change of server
// do nothing), the stock screen, the chart screens' mini chart, the operator's site
// and `windows`. The ticker brings the application forward through `showMainWindow`.
std::unique_ptr<BottomStateBarController> makeBottomStateBar(const std::shared_ptr<KQRDSDataManager>& service,
                                                             std::shared_ptr<KQRDSRequestProxy> requestProxy,
                                                             StatusBarWindows windows);
std::unique_ptr<KQStatusReportView> makeStatusTicker(const std::shared_ptr<KQRDSDataManager>& service,
                                                     std::function<void()> showMainWindow);

}  // namespace kq
