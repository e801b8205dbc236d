/*
 * Makes the chart in loadView() and keeps the purchase action itself, so an action set before the
 * view exists reaches the chart when it is made and a later one is handed straight on.
 */
#include "features/chart/ui/FullChartViewController.h"

#include "features/chart/ui/KlineView.h"

#include <utility>

namespace kq {

std::unique_ptr<QWidget> FullChartViewController::loadView() {
    auto chart = std::make_unique<KlineView>(KlineItem::kModeFull);
    chart->setPurchaseAction(m_purchaseAction);
    return chart;
}

void FullChartViewController::setPurchaseAction(std::function<void()> action) {
    m_purchaseAction = std::move(action);
    if (isViewLoaded()) klineView()->setPurchaseAction(m_purchaseAction);
}

KlineView* FullChartViewController::klineView() {
    // The cast holds as long as loadView() returns a KlineView; a subclass that overrides it must
    // do the same.
    return static_cast<KlineView*>(view());
}

}  // namespace kq
