/*
 * Wires the status bar and the desktop ticker to the rest of the terminal. The bar receives one
 * bundle of pointers and callbacks, filled completely before it is moved into the controller. The
 * site, link-state and navigation callbacks look up their shared object on each call, while the
 * service, the request proxy and the activity site are fixed when the bar is made. The caller owns
 * the bar and the ticker it gets back.
 */
#include "app/AppStatusBar.h"

#include "app/AppCharts.h"
#include "app/HttpApiSettings.h"
#include "app/MainViewController.h"
#include "features/statusbar/ui/BottomStateBarController.h"
#include "features/statusbar/ui/KQStatusReportView.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "marketdata/login/AppLoginObject.h"
#include "marketdata/login/VEZChooseSite.h"
#include "marketdata/login/VEZLinkKeeper.h"
#include "marketdata/login/VEZLoginObject.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"

#include <QApplication>
#include <QRect>

namespace kq {

std::unique_ptr<BottomStateBarController> makeBottomStateBar(const std::shared_ptr<KQRDSDataManager>& service,
                                                             std::shared_ptr<KQRDSRequestProxy> requestProxy,
                                                             StatusBarWindows windows) {
    BottomStateBarController::Services services;
    services.port = service;
    services.user = &AppUser::defaultUser();
    services.setting = &AppSetting::defaultSetting();
    services.sites.real = [] { return AppLoginObject::shared()->vezChooseSiteObj()->realSites(); };
    services.sites.delayed = [] { return AppLoginObject::shared()->vezChooseSiteObj()->delaySites(); };
    services.sites.testList = [](bool delayed, std::function<void()> done) {
        const auto chooser = AppLoginObject::shared()->vezChooseSiteObj();
        // Only the chosen branch runs, so `done` is moved once although both branches name it.
        delayed ? chooser->testSpeedDelaySiteWithComplition(std::move(done))
                : chooser->testSpeedRealSiteWithComplition(std::move(done));
    };
    services.sites.testOne = [](std::shared_ptr<ServerHost> site, std::function<void()> done) {
        AppLoginObject::shared()->vezChooseSiteObj()->testSpeedWithServerHost(std::move(site),
                                                                              std::move(done));
    };
    // Holds its own share of the proxy, which therefore lives at least as long as this callback.
    services.reconnectNow = [requestProxy] {
        if (requestProxy) {
            requestProxy->reconnectServerAnyWay();
        }
    };
    services.changeServer = [requestProxy](std::shared_ptr<ServerHost> server) {
        if (requestProxy) {
            requestProxy->changeServer(std::move(server));
        }
    };
    services.openStock = [](const std::string& code) { MainViewController::shareInstance().showStock(code); };
    services.openPage = [](const std::string& url, const std::string& title) {
        MainViewController::shareInstance().showPanelWithRequestURL(url, title, QRect(0, 0, 560, 400));
    };
    // The index ticker's mini chart is the chart screens' small time-sharing chart of the index.
    services.indexChart = makeHoverChartMaker(service);
    // An empty function stays empty through the move, which is how the bar can tell that a window
    // is missing.
    services.openRadar = std::move(windows.radar);
    services.openPreferences = std::move(windows.preferences);
    services.linkConnected = [] {
        // A missing keeper counts as not connected, as does a state other than Connected.
        const auto& keeper = AppLoginObject::shared()->vezLoginObj()->linkKeeper();
        return keeper && keeper->status().state == VEZLinkKeeper::LinkState::Connected;
    };
    // Read once here: a later change of the settings file reaches only a bar made after it.
    services.activitySite = HttpApiSettings::read(HttpApiSettings::defaultPath()).gamesSite;
    return std::make_unique<BottomStateBarController>(std::move(services));
}

std::unique_ptr<KQStatusReportView> makeStatusTicker(const std::shared_ptr<KQRDSDataManager>& service,
                                                     std::function<void()> showMainWindow) {
    auto ticker = std::make_unique<KQStatusReportView>(service, AppUser::defaultUser());
    ticker->setActivateApp(std::move(showMainWindow));
    ticker->setQuit([] { QApplication::quit(); });
    return ticker;
}

}  // namespace kq
