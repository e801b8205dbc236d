/*
 * Shows the sectors a stock belongs to as tabs above a table of the chosen sector's stocks.
 * changeStockItem looks the sectors up in the port's block tree and keeps them in m_blocks, whose
 * order is also the tab order. A tap reaches tabViewAction, which uses the tab index to pick the
 * sector handed to the child table.
 */
#include "features/marketoverview/ui/KQStockOfIndustryViewController.h"

#include "marketdata/port/MarketDataPort.h"
#include "marketdata/reference/BlockLayer.h"
#include "marketdata/reference/BlockManager.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/KQTitleTabBarView.h"

#include <QVBoxLayout>

namespace kq {

KQStockOfIndustryViewController::KQStockOfIndustryViewController(std::shared_ptr<MarketDataPort> port,
                                                                 KQStockIndustryViewController::Hooks hooks)
    : m_port(requirePort(std::move(port), "KQStockOfIndustryViewController")), m_hooks(std::move(hooks)) {}

KQStockOfIndustryViewController::~KQStockOfIndustryViewController() = default;

KQTitleTabBarView* KQStockOfIndustryViewController::tabView() {
    // m_tabView is null until viewDidLoad has run, so view() comes first; stocks() does the same
    // for its controller.
    view();
    return m_tabView;
}

KQStockIndustryViewController* KQStockOfIndustryViewController::stocks() {
    view();
    return m_stocks;
}

void KQStockOfIndustryViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    ViewHelpers::setBackgroundColor(view(), ThemeColors::colorWithName("g-background1"));
    auto* layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tabView = new KQTitleTabBarView(view());
    m_tabView->setFixedHeight(kTabBarHeight);
    m_tabView->addTarget(view(), [this] { tabViewAction(); });
    layout->addWidget(m_tabView);
    m_stocks = static_cast<KQStockIndustryViewController*>(
        addChildViewController(std::make_unique<KQStockIndustryViewController>(m_port)));
    m_stocks->setHooks(m_hooks);
    layout->addWidget(m_stocks->view(), 1);
}

void KQStockOfIndustryViewController::changeStockItem(const std::shared_ptr<const StockBaseInfor>& stock) {
    if (!stock || stock->stockCode.empty()) return;
    view();
    // Remembered before the lookup, so mStockBaseIn names the new stock even when it belongs to no
    // sector.
    m_stock = stock;
    auto blocks = m_port->blockTree().blocksOfStockCode(stock->stockCode);
    if (blocks.empty()) {
        clean();
        return;
    }
    m_blocks = std::move(blocks);
    QStringList titles;
    // A null block still gets a title, an empty one, which keeps tab n in step with m_blocks[n].
    for (const auto& block : m_blocks)
        titles << QString::fromStdString(block ? block->name() : std::string());
    m_tabView->addItems(titles);
    m_tabView->setSelectedIndex(0);
    m_stocks->removeDataSource();
    m_stocks->onItemBlockLayer(m_blocks.front());
}

void KQStockOfIndustryViewController::clean() {
    m_blocks.clear();
    stocks()->removeDataSource();
}

void KQStockOfIndustryViewController::tabViewAction() {
    const int64_t index = m_tabView->selectedIndex();
    // After clean() the old tabs remain while m_blocks is empty, so even index 0 is out of range
    // and the tap does nothing.
    if (index < 0 || index >= static_cast<int64_t>(m_blocks.size())) return;
    m_stocks->removeDataSource();
    m_stocks->onItemBlockLayer(m_blocks[static_cast<size_t>(index)]);
}

}  // namespace kq
