/*
 * Builds the IPO centre's view controller by filling one set of hooks with closures over the
 * market-data port, the request proxy and the shell's link openers. The closures share ownership
 * of the port and the proxy, so the centre can call them long after this function has returned.
 * The user, the settings and the calculator address are put in place before the controller is
 * made.
 */
#include "app/AppIpoCentre.h"

#include "app/AppPreferences.h"
#include "app/HttpApiSettings.h"
#include "features/ipo/core/IpoDetailRowKinds.h"
#include "features/ipo/core/KQShareVariable.h"
#include "features/ipo/ui/KQIPOViewController.h"
#include "features/stockdetail/ui/StockDetailViewController.h"
#include "foundation/AppUser.h"
#include "http/ResponseServersDomain.h"
#include "http/WebNavigationPolicy.h"
#include "marketdata/quotes/MarketDataRights.h"
#include "marketdata/reference/StockBaseInfroManager.h"

#include <QSize>

namespace kq {
namespace {

constexpr int kDocumentWidth = 960;
constexpr int kDocumentHeight = 700;

}  // namespace

std::unique_ptr<ViewController> makeAppIpoCentre(const MainScreensShell& shell,
                                                 std::shared_ptr<MarketDataPort> port,
                                                 std::shared_ptr<KQRDSRequestProxy> requestProxy,
                                                 std::function<void(const std::string& code)> showStock,
                                                 StockDetailParts stockParts,
                                                 BlockStocksTableMaker blockStocks) {
    IpoCentreHooks hooks;
    hooks.reference = port;
    // The stock pane's user and settings are the centre's too.
    hooks.user = stockParts.user;
    hooks.setting = stockParts.setting;
    // Moves stockParts into the closure, so it must come after the reads of its user and settings
    // above. Each call makes a new page from the kept parts.
    hooks.makeStockPane = [port, requestProxy, stockParts = std::move(stockParts)] {
        auto page = std::make_unique<StockDetailViewController>(/*hiddenKline=*/false, port, stockParts);
        page->setOfferStripMaker(makePackageOfferStripMaker(requestProxy));
        IpoCentreHooks::StockPane pane;
        // Taken before the page moves into pane.controller; changeStockCode may be called only
        // while that controller lives.
        StockDetailViewController* shown = page.get();
        pane.changeStockCode = [shown](const std::string& code) { shown->changeStockCode(code); };
        pane.controller = std::move(page);
        return pane;
    };
    hooks.showStock = std::move(showStock);
    hooks.blockStocks = std::move(blockStocks);
    hooks.hasChannelPermission = [port](const std::string& code) {
        // A code the port finds no row for is checked with an empty security type.
        const auto row = port->securities().searchStockByCode(code);
        return MarketDataRights(AppUser::defaultUser(), port)
            .hasChannelPermission(code, row ? row->SecurityType : "");
    };
    hooks.openDocument = [openUrl = shell.openUrl,
                          showWebPage = shell.showWebPage](const std::string& address) {
        if (!IpoDetailRowKinds::isOpenableAddress(address)) return;
        WebNavigationPolicy policy;
        policy.pdfToDesktopBrowser = true;
        // A PDF is handed to openUrl, an ordinary page goes to the web panel at 960 by 700, and a
        // refused address opens nothing; an opener the shell left empty is skipped.
        const auto decision = policy.decide(address);
        if (decision.action == WebNavigationPolicy::Action::OpenInDesktopBrowser) {
            if (openUrl) openUrl(address);
        } else if (decision.action != WebNavigationPolicy::Action::Refuse && showWebPage) {
            showWebPage(address, "", QSize(kDocumentWidth, kDocumentHeight), false);
        }
    };
    // Stored before the centre exists, because placingResultBase looks the address up at each
    // call.
    KQShareVariable::setConfiguredCalculatorUrl(
        HttpApiSettings::read(HttpApiSettings::defaultPath()).calculatorSite);
    hooks.placingResultBase = [] { return KQShareVariable::kqShareGlobalVariable().calculatorUrlStr(); };
    hooks.refreshAdvertisements = [] {
        KQShareVariable::kqShareGlobalVariable().refreshNewStockAdsSuccess(nullptr);
    };
    return std::make_unique<KQIPOViewController>(std::move(hooks));
}

}  // namespace kq
