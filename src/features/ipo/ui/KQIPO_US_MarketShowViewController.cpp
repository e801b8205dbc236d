#include "features/ipo/ui/KQIPO_US_MarketShowViewController.h"

#include "ui/OwnerTimers.h"

namespace kq {

KQIPO_US_MarketShowViewController::KQIPO_US_MarketShowViewController(const StockBaseInfroManager& securities)
    : IpoListedPageTable(securities, List::US) {}

void KQIPO_US_MarketShowViewController::didLoadFirstPage(size_t rows) {
    if (rows == 0) return;
    // The table reports the selection as a click would, also when row 0 was the selection before the reload.
    tableView()->clearSelection();
    tableView()->selectRow(0);
}

void KQIPO_US_MarketShowViewController::tableViewSelectionDidChangeAtRow(int64_t row) {
    const auto* model = rowAt(row);
    if (!model) return;
    // Earlier calls stay scheduled: quick changes each tell their own code, in order.
    OwnerTimers::after(kSelectionDelay, this,
                       [this, code = model->code.value_or(std::string())] { getNewStockCode(code); });
}

void KQIPO_US_MarketShowViewController::getNewStockCode(const std::string& code) {
    if (m_delegate) m_delegate->returnSelectStock_U(code, false);
}

}  // namespace kq
