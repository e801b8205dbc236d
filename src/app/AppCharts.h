#pragma once

#include "features/brokerqueue/ui/KQDalishiTransactionDetailsView.h"
#include "features/brokerqueue/ui/KQDalishiViewController.h"
#include "features/chart/ui/KQHisOLKlineViewController.h"
#include "features/radar/ui/KQStockAbnormalNoticeView.h"
#include "features/statusbar/ui/KQStateKlineShowView.h"
#include "features/stockdetail/ui/StockDetailParts.h"

#include <functional>
#include <memory>

namespace kq {

class KQRDSDataManager;
class MultipleColumnsMiniChart;

// The chart screens as other features host them, each made for its host.

// The one-day viewer's list of the day's ticks beside its chart.
KQHisOLKlineViewController::TickListMaker makeOneDayTickListMaker(
    const std::shared_ptr<KQRDSDataManager>& manager);

// The stock page's chart cards: the mini chart, for `user` in the language of `setting` (both outlive the
// cards), and the underlying stock's chart.
StockDetailParts::ChartCardMaker makeChartCardMaker(const std::shared_ptr<KQRDSDataManager>& manager,
                                                    const AppUser& user, const AppSetting& setting);
// The status bar's chart over an index the pointer rests on.
KQStateKlineShowView::ChartMaker makeHoverChartMaker(const std::shared_ptr<KQRDSDataManager>& manager);
// The radar window's chart beside its alerts.
KQStockAbnormalNoticeView::ChartMaker makeRadarChartMaker(const std::shared_ptr<KQRDSDataManager>& manager);

// A broker-queue panel's tick block and its pinned chart of the day.
KQDalishiTransactionDetailsView::TickListMaker makeDalishiTickListMaker(
    const std::shared_ptr<KQRDSDataManager>& manager);
// The pinned chart's purchase link goes to `openLV2`.
KQDalishiViewController::ChartMaker makeDalishiChartMaker(const std::shared_ptr<KQRDSDataManager>& manager,
                                                          std::function<void()> openLV2);

// The small time-sharing chart of a cell of the market lists' grids.
std::unique_ptr<MultipleColumnsMiniChart> makeGridMiniChart(const std::shared_ptr<KQRDSDataManager>& manager);

}  // namespace kq
