/*
 * Supplies the information pane with makers for its industry and broker-seats tabs, and wraps a
 * pane in the callbacks the chart container drives it by.
 */
#include "app/StockInfoPane.h"

#include "features/marketoverview/ui/KQStockOfIndustryViewController.h"
#include "marketdata/port/MarketDataPort.h"

#include <utility>

namespace kq {

std::unique_ptr<NewsNoticYanBaoFinancialAndF10ViewController> makeStockInfoPane(
    std::shared_ptr<MarketDataPort> port, KQStockIndustryViewController::Hooks industryHooks,
    NewsNoticYanBaoFinancialAndF10ViewController::TabMaker brokerSeats) {
    using Pane = NewsNoticYanBaoFinancialAndF10ViewController;
    Pane::Makers makers;
    // The maker keeps its own copies of the port and hooks, since the port is moved into the pane
    // below and the maker runs later.
    makers.industry = [port, hooks = std::move(industryHooks)] {
        auto industry = std::make_unique<KQStockOfIndustryViewController>(port, hooks);
        KQStockOfIndustryViewController* tab = industry.get();
        // Both callbacks use a plain pointer taken before the move, so they are good only while
        // the controller handed over beside them lives.
        return Pane::TabChild{std::move(industry),
                              [tab](const Pane::Security& security) { tab->changeStockItem(security); },
                              [tab] { tab->clean(); }};
    };
    makers.brokerSeats = std::move(brokerSeats);
    // Hong Kong stocks until the first security arrives.
    return std::make_unique<Pane>(std::move(port), 4, std::move(makers));
}

KLineNoticNewsF10ContainerViewController::InfoTabs infoTabsOf(
    NewsNoticYanBaoFinancialAndF10ViewController& pane) {
    // The callbacks hold the pane by reference: it must outlive the slot made here.
    return {pane.view(), [&pane](const std::string& code) { pane.changeStockItemWithCode(code); },
            [&pane] { pane.refreshViewController(); }};
}

}  // namespace kq
