#pragma once

#include "features/chart/ui/KLineNoticNewsF10ContainerViewController.h"
#include "features/marketoverview/ui/KQStockIndustryViewController.h"
#include "features/news/ui/NewsNoticYanBaoFinancialAndF10ViewController.h"

#include <memory>

namespace kq {

// The stock screen's information pane with the tabs of other screens joined in: the industry tab is the
// sectors of the security, whose stocks are asked through `port`; the broker-seats tab is whatever
// `brokerSeats` makes (a blank titled page without it).
std::unique_ptr<NewsNoticYanBaoFinancialAndF10ViewController> makeStockInfoPane(
    std::shared_ptr<MarketDataPort> port, KQStockIndustryViewController::Hooks industryHooks,
    NewsNoticYanBaoFinancialAndF10ViewController::TabMaker brokerSeats = nullptr);

// The slot of the chart container the pane fills; the pane's view is adopted by the container.
KLineNoticNewsF10ContainerViewController::InfoTabs infoTabsOf(
    NewsNoticYanBaoFinancialAndF10ViewController& pane);

}  // namespace kq
