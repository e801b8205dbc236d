/*
 * Adds a window strip, hints and click reporting to a paged table of listed stocks. The first load
 * starts once the view has loaded, and the page hooks then set or remove the hint according to
 * whether rows are on screen. Selection and double click look up the row's model and report its
 * code through the owner's callbacks.
 */
#include "features/ipo/ui/KQIPO_HK_MarketMoreAlrealyShowViewController.h"

#include "ui/LocalizedText.h"
#include "ui/QtOwnership.h"
#include "ui/TableHelpers.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kq {

KQIPO_HK_MarketMoreAlrealyShowViewController::KQIPO_HK_MarketMoreAlrealyShowViewController(
    const StockBaseInfroManager& securities, bool isHK, bool isWindow, bool isCompact)
    : IpoListedPageTable(securities, isHK ? List::HongKong : List::AShares),
      m_isHK(isHK),
      m_isWindow(isWindow),
      m_isCompact(isCompact) {
    m_layout.compact = isCompact;
}

KQWindowFrameView* KQIPO_HK_MarketMoreAlrealyShowViewController::windowFrameView() {
    // Asking for the view may make the strip (window mode adds it): ask first.
    QWidget* root = view();
    // Tested only after view() has returned, because that call can come back into this method and
    // create the strip; testing earlier would add a second one.
    if (!m_windowFrameView) m_windowFrameView = adoptByParent(std::make_unique<KQWindowFrameView>(), root);
    return m_windowFrameView;
}

void KQIPO_HK_MarketMoreAlrealyShowViewController::viewDidLoad() {
    IpoListedPageTable::viewDidLoad();
    loadData();
}

void KQIPO_HK_MarketMoreAlrealyShowViewController::addSubViews() {
    IpoListedPageTable::addSubViews();
    if (m_isWindow) windowFrameView();
}

// The window form does not call the base layout: it stacks the strip at a fixed height and gives
// the table all the remaining space.
void KQIPO_HK_MarketMoreAlrealyShowViewController::layoutSubViews() {
    if (!m_isWindow) {
        IpoListedPageTable::layoutSubViews();
        return;
    }
    // The strip and the table overlap by a point; the base's bottom line has no place here.
    auto* column = new QVBoxLayout(view());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    windowFrameView()->setFixedHeight(kFrameHeight);
    column->addWidget(windowFrameView());
    column->addWidget(tableView(), 1);
    lineView()->hide();
}

QString KQIPO_HK_MarketMoreAlrealyShowViewController::tipText() {
    auto* tip = qobject_cast<QLabel*>(TableHelpers::tipView(tableView()));
    return tip ? tip->text() : QString();
}

void KQIPO_HK_MarketMoreAlrealyShowViewController::willLoadFirstPage() {
    // The loading hint appears only over an empty table, so a reload leaves the present rows
    // readable.
    if (numberOfRows() == 0)
        TableHelpers::showTipsWithString(tableView(), localizedText("Network_jiazaizhong"));
}

void KQIPO_HK_MarketMoreAlrealyShowViewController::didLoadFirstPage(size_t rows) {
    // Rows still in the table count as well: a first page of 0 rows over a filled table removes
    // the hint instead of reporting no data.
    if (rows > 0 || numberOfRows() > 0)
        TableHelpers::removeTips(tableView());
    else
        TableHelpers::showTipsWithString(tableView(), localizedText("暂无数据"));
}

void KQIPO_HK_MarketMoreAlrealyShowViewController::didFailFirstPage(const ResponseListedStocks& reply) {
    // A failed reload is silent while older rows are on show; the hint is for an empty table only.
    if (numberOfRows() > 0) return;
    const QString message =
        reply.msg().empty() ? localizedText("Network_qqsb") : QString::fromStdString(reply.msg());
    TableHelpers::showTipsWithString(tableView(), message);
}

void KQIPO_HK_MarketMoreAlrealyShowViewController::tableViewSelectionDidChangeAtRow(int64_t row) {
    const auto* model = rowAt(row);
    if (!model) return;
    // Copied because the first callback belongs to the owner and may change the rows, which could
    // leave the pointer dangling before the second callback reads the code.
    const ListedStocksDataModel picked = *model;
    if (didSelectedAtRow) didSelectedAtRow(row, picked);
    // A row without a code is still reported, with an empty string; false marks a single click.
    if (selectStockCode) selectStockCode(picked.code.value_or(std::string()), false);
}

void KQIPO_HK_MarketMoreAlrealyShowViewController::tableViewDoubleActionAtRow(int64_t row) {
    const auto* model = rowAt(row);
    if (model && selectStockCode) selectStockCode(model->code.value_or(std::string()), true);
}

}  // namespace kq
