/*
 * Stacks the block list above the stocks table and links the two: a block chosen in the upper
 * table sets the query of the lower one. Sorting is not handled here but passed up to the
 * delegate. Both children are created in viewDidLoad, so code that needs them first goes through
 * an accessor that loads the view.
 */
#include "features/marketoverview/ui/KQPlateBlokerViewController.h"

#include "features/marketoverview/ui/KQStockIndustryViewController.h"
#include "marketdata/model/records/SnapShotInternet_BlockIndex.h"
#include "marketdata/port/MarketDataPort.h"

#include <QVBoxLayout>

namespace kq {

KQPlateBlokerViewController::KQPlateBlokerViewController(std::shared_ptr<MarketDataPort> port)
    : m_port(requirePort(std::move(port), "KQPlateBlokerViewController")) {}
KQPlateBlokerViewController::~KQPlateBlokerViewController() = default;

// Calling view() first makes viewDidLoad run, which sets the pointer; the field read directly
// could still be null.
KQPlate_BlokerViewController* KQPlateBlokerViewController::blockList() {
    view();
    return m_blockList;
}

KQStockIndustryViewController* KQPlateBlokerViewController::stocks() {
    view();
    return m_stocks;
}

void KQPlateBlokerViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    auto* layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_blockList = static_cast<KQPlate_BlokerViewController*>(
        addChildViewController(std::make_unique<KQPlate_BlokerViewController>()));
    m_blockList->setDelegate(this);
    m_blockList->view()->setFixedHeight(kBlockListHeight);
    layout->addWidget(m_blockList->view());
    m_stocks = static_cast<KQStockIndustryViewController*>(
        addChildViewController(std::make_unique<KQStockIndustryViewController>(m_port)));
    // The stretch of 1 gives the stocks table the height left under the fixed 300 of the block
    // list.
    layout->addWidget(m_stocks->view(), 1);
}

void KQPlateBlokerViewController::showDataWithArray(KQPlate_BlokerViewController::Rows rows) {
    blockList()->showDataWithArray(std::move(rows));
}

void KQPlateBlokerViewController::showmKQStockIndustryViewControllerData(
    const std::shared_ptr<SnapShotInternet_BlockIndex>& row) {
    // stocks() loads the view, which makes the direct use of m_stocks below valid. The reload
    // comes last because it asks with the type, class and group set before it. `row` must not be
    // null; selectReturnBlockLayer filters that.
    stocks()->setByType(2);
    m_stocks->setClassName(row->ClassName());
    m_stocks->setGroupName(row->GroupName());
    m_stocks->reloadDataWhenHadBytype();
}

void KQPlateBlokerViewController::selectReturnBlockLayer(
    const std::shared_ptr<SnapShotInternet_BlockIndex>& row) {
    if (row) showmKQStockIndustryViewControllerData(row);
}

void KQPlateBlokerViewController::returnSortWithTableColumnIdentifier_reloadData(int32_t sortID, bool asc) {
    if (m_delegate) m_delegate->returnSortWithTableColumnIdentifier_reloadData(sortID, asc);
}

}  // namespace kq
