/*
 * Puts the two tables side by side and feeds one from the other: a selection in the ranking comes
 * back through returnInstyryCode, which finds the block for the code in the sector tree and hands
 * it to the stocks table. Both tables are created when the view loads, so the two accessors call
 * view() before they return a pointer.
 */
#include "features/moneyflow/ui/KQMoneyFlow_InsturyWithStockViewController.h"

#include "marketdata/port/ReferencePort.h"
#include "marketdata/port/RequirePort.h"
#include "marketdata/reference/BlockLayer.h"
#include "marketdata/reference/BlockManager.h"

#include <QHBoxLayout>

namespace kq {

KQMoneyFlow_InsturyWithStockViewController::KQMoneyFlow_InsturyWithStockViewController(
    std::shared_ptr<const ReferencePort> reference, BlockStocksTableMaker blockStocks)
    : m_reference(requirePort(std::move(reference), "KQMoneyFlow_InsturyWithStockViewController")),
      m_blockStocks(std::move(blockStocks)) {}

KQMoneyFlow_InsturyWithStockViewController::~KQMoneyFlow_InsturyWithStockViewController() = default;

KQMoneyFlow_InsturyViewController* KQMoneyFlow_InsturyWithStockViewController::mInstury() {
    view();
    return m_industries;
}

BlockStocksTable* KQMoneyFlow_InsturyWithStockViewController::mKQStockIndustryViewController() {
    view();
    return m_stocks.get();
}

void KQMoneyFlow_InsturyWithStockViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    addSubView();
}

void KQMoneyFlow_InsturyWithStockViewController::addSubView() {
    auto* layout = new QHBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto industries = std::make_unique<KQMoneyFlow_InsturyViewController>();
    // Both are in place before the first page, which arrives later on the main queue, is handled.
    industries->setNumberOfCell(kIndustryRows);
    industries->setDelegate(this);
    // Ownership moves to the child controllers here; from now on the ranking is reached through
    // this raw pointer.
    m_industries =
        static_cast<KQMoneyFlow_InsturyViewController*>(addChildViewController(std::move(industries)));
    m_industries->view()->setFixedWidth(kIndustryWidth);
    layout->addWidget(m_industries->view());
    // An unset maker and a maker that returns null end the same way: m_stocks stays null, and the
    // stretch takes the remaining width so that the ranking keeps to the left.
    if (m_blockStocks) m_stocks = m_blockStocks();
    if (m_stocks) {
        m_stocks->setIsWindow(false);
        m_stocks->setPageNmuber(kStockPageRows);
        layout->addWidget(m_stocks->tableController().view(), 1);
    } else {
        layout->addStretch(1);
    }
}

void KQMoneyFlow_InsturyWithStockViewController::returnInstyryCode(const std::string& code) {
    if (!m_stocks) return;
    const auto block = m_reference->blockTree().getBlockLayerWithBlockID(code);
    // A code the sector tree does not hold leaves the stocks table as it was, still on the
    // previous industry.
    if (!block) return;
    m_stocks->setIsWindow(false);
    m_stocks->setPageNmuber(kStockPageRows);
    // The start index, selection and scroll position belong to the previous industry, so they go
    // back to the top before the new block is loaded. Row 0 is selected only when the table has
    // rows.
    m_stocks->setStartIndex(0);
    if (QuoteTableView* table = m_stocks->tableController().tableView(); table->model()->rowCount() > 0) {
        table->selectRow(0);
        table->scrollToTop();
    }
    m_stocks->onItemBlockLayer(block);
}

}  // namespace kq
