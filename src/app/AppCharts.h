#pragma once

#include <functional>
#include <memory>

namespace kq {

class KQRDSDataManager;
class MultipleColumnsMiniChart;

// Puts the chart screens where other features host them: the stock page's chart cards, the status bar's
// hover chart, the one-day viewer's and the broker-queue panels' tick lists, the panels' pinned chart and the
// charts' purchase link (`openLV2`). Once, at the main screens' start.
void installChartScreens(const std::shared_ptr<KQRDSDataManager>& manager, std::function<void()> openLV2);

// The small time-sharing chart of a cell of the market lists' grids.
std::unique_ptr<MultipleColumnsMiniChart> makeGridMiniChart(const std::shared_ptr<KQRDSDataManager>& manager);

}  // namespace kq
