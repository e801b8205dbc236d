/*
 * Joins the two halves of the page: a stock picked in the tables is loaded in the detail and
 * reported to the delegate. A home reply fills the tables and then selects row 0 of the listed
 * table; that selection comes back through returnSelectStock just as a click does, so both take
 * one path.
 */
#include "features/ipo/ui/KQIPO_A_MarketShowViewController.h"

#include "features/ipo/core/NewStockTongViewModel.h"
#include "features/ipo/ui/KQIPO_A_Market_ContentViewController.h"

namespace kq {

KQIPO_A_MarketShowViewController::KQIPO_A_MarketShowViewController(const IpoCentreHooks& hooks)
    : IpoMarketPage(NewStockTongViewModel::kMarketAShares),
      m_panels(std::make_unique<KQIPO_A_MarketShowView>(*hooks.reference, hooks.showStock)),
      m_detail(std::make_unique<KQIPO_A_Market_ContentViewController>(*hooks.reference, hooks.blockStocks)) {
    m_panels->setDelegate(this);
}

KQIPO_A_MarketShowViewController::~KQIPO_A_MarketShowViewController() = default;

QWidget* KQIPO_A_MarketShowViewController::tablesView() {
    return m_panels->view();
}

QWidget* KQIPO_A_MarketShowViewController::detailView() {
    return m_detail->view();
}

void KQIPO_A_MarketShowViewController::showHome(const ResponseNewStocksHome& reply) {
    // The tables are filled first, because the selection made next needs the new rows in place.
    m_panels->showData(reply);
    requestCodeConten(reply);
}

void KQIPO_A_MarketShowViewController::requestCodeConten(const ResponseNewStocksHome& reply) {
    // With no listed stock nothing is selected and the detail keeps what it shows.
    if (!reply.data() || ResponseNewStocksHome::rows(reply.data()->listedstocks).empty()) return;
    // The table reports the selection as a click would; a row already selected changes nothing.
    auto* table = m_panels->alreadyListedView().tableView();
    if (table->selectedRow() != 0) table->selectRow(0);
}

void KQIPO_A_MarketShowViewController::returnSelectStock(const std::string& code, bool hidden) {
    if (code.empty()) return;
    // Stored before getNewStockCode, which passes it to the delegate.
    m_hiddenRight = hidden;
    getNewStockCode(code);
}

void KQIPO_A_MarketShowViewController::getNewStockCode(const std::string& code) {
    // The old rows go at once, so they do not stand under the new code while its brief loads or if
    // it fails.
    m_detail->removeDataSource();
    m_detail->onItemChangeWithStockCode(code);
    if (m_delegate) m_delegate->returnSelectStock_A(code, m_hiddenRight);
}

}  // namespace kq
