/*
 * Builds the broker-tracking pages and a modal top-ten panel. The two pages are handed to the
 * specialty screen's environment together with hooks that steer them, so a jump can fill in a page
 * without knowing its class. The top-ten opener builds a fresh panel and controller at each call
 * and blocks in the modal loop until the panel is finished with.
 */
#include "app/AppBrokerTracking.h"

#include "features/brokertrack/ui/KQBrokerBaseViewController.h"
#include "features/brokertrack/ui/KQBrokerSearchTableContainerViewController.h"
#include "features/brokertrack/ui/KQBrokerTrackTop10ViewController.h"
#include "features/navigation/core/SpecialtyTabs.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kq {

void addBrokerTrackingScreens(VQSepcialtyTabViewController::Environment& environment,
                              std::shared_ptr<MarketDataPort> port,
                              std::function<void(const std::string& code)> openStock) {
    auto tracking = std::make_unique<KQBrokerBaseViewController>(port);
    auto search = std::make_unique<KQBrokerSearchTableContainerViewController>(std::move(port));
    search->setOpenStock(std::move(openStock));
    // The screens live as long as the specialty screen that owns them and calls these hooks.
    KQBrokerBaseViewController* page = tracking.get();
    // Both bare pointers are taken before the owners are moved into the environment; afterwards
    // `tracking` and `search` are null.
    KQBrokerSearchTableContainerViewController* searchPage = search.get();
    environment.brokerSearch = [page](const std::string& broker, const std::string& seat,
                                      const std::optional<std::string>& stockCode) {
        page->searchWithBroker(broker, seat, stockCode);
    };
    environment.brokerSeatNo = [searchPage](const std::string& seat) {
        searchPage->searchWithBrokerSeatNo(seat);
    };
    // The keys are the same identifiers by which the broker seats' jump looks up its tab index, so
    // a change on one side must be made on the other.
    environment.screens.emplace(std::string(SpecialtyTabs::kBroker), std::move(tracking));
    environment.screens.emplace(std::string(SpecialtyTabs::kBrokerSearch), std::move(search));
}

std::function<void(const std::string& code)> makeBrokerTopTenOpener(std::shared_ptr<MarketDataPort> port) {
    return [port](const std::string& code) {
        // The lookup may find nothing. The panel still opens, with the name left out of its title:
        // an unknown code without a type text gives "(--)".
        const auto stock = port->securities().searchStockByCode(code);
        std::string display = ReportBase::getStockTypeWithCode(code);
        if (display.empty()) display = "--";
        // Both values are passed in one arg() call, so a percent sign followed by a digit inside a
        // stock name is not taken for a placeholder.
        const QString title =
            QStringLiteral("%1(%2)").arg(QString::fromStdString(stock ? stock->stockName : std::string()),
                                         QString::fromStdString(display));
        // The panel goes last: the controller, made after it, ends before the panel takes its view down.
        auto panel = Panel::customPanelWithStyle(Panel::kStyleTitled | Panel::kStyleClosable);
        auto topTen = std::make_unique<KQBrokerTrackTop10ViewController>(port);
        // The page is told that it stands in a stock's own window before the code is passed on
        // below, so the request is made with these settings in place.
        topTen->setInStock(true);
        topTen->setIsWindow(true);
        topTen->windowFrameView()->titleLabel()->setText(title);
        topTen->view()->resize(KQBrokerTrackTop10ViewController::kPanelWidth,
                               KQBrokerTrackTop10ViewController::kPanelHeight);
        topTen->onItemChangedWithStockCode(code, localizedText("所有券商").toStdString(), true);
        panel->setWindowTitle(title);
        panel->resize(KQBrokerTrackTop10ViewController::kPanelWidth,
                      KQBrokerTrackTop10ViewController::kPanelHeight);
        auto content = std::make_unique<QWidget>();
        auto layout = std::make_unique<QVBoxLayout>();
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(topTen->view());
        // setLayout makes the widget the owner of the layout, hence the release. It also reparents
        // the top-ten view, added while the layout had no widget yet, to `content`.
        content->setLayout(layout.release());
        panel->setContentView(std::move(content));
        // Blocks until the modal loop ends. The panel and the controller are locals, so returning
        // any earlier would destroy them while shown.
        ModalLoop::run(panel.get());
    };
}

}  // namespace kq
