/*
 * Turns the selected tab and the current sort into one block request, completes the answered rows
 * and hands them to the split view below the tabs. Tab changes, header clicks and coming on screen
 * all end in getPlateDataWith, which reads the shared sort fields and the counts taken from the
 * block tree. The service's rows lack the names needed to look up a block's stocks, so they are
 * filled in from the securities before display. A separate window for a block's members is made on
 * first use and then kept.
 */
#include "features/marketoverview/ui/KQPlateViewController.h"

#include "features/marketoverview/core/PlateTables.h"
#include "marketdata/model/records/SnapShotInternet_BlockIndex.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/reference/BlockManager.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/KQTitleTabBarView.h"

#include <QVBoxLayout>

namespace kq {

// The sender the service counts the block lists under.
class KQPlateViewController::Sender {};

KQPlateViewController::KQPlateViewController(Environment environment)
    : m_environment(std::move(environment)), m_sender(std::make_shared<Sender>()) {
    // The port is moved out, passed through requirePort and stored back, so later code
    // dereferences it without a check.
    m_environment.port = requirePort(std::move(m_environment.port), "KQPlateViewController");
}

KQPlateViewController::~KQPlateViewController() = default;

KQTitleTabBarView* KQPlateViewController::tabView() {
    view();
    return m_tabView;
}

KQPlateBlokerViewController* KQPlateViewController::split() {
    view();
    return m_split;
}

void KQPlateViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    ViewHelpers::setBackgroundColor(view(), ThemeColors::colorWithName("g-background1"));
    auto* layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tabView = new KQTitleTabBarView(view());
    m_tabView->setFixedHeight(kTabBarHeight);
    QStringList titles;
    // The titles follow kTabs, so a tab's index in the bar is the number that groupOfTab and
    // countOfTab receive.
    for (const auto& tab : PlateTables::kTabs)
        titles << localizedText(tab.title);
    m_tabView->addItems(titles);
    m_tabView->addTarget(view(), [this] { tabViewAction(); });
    layout->addWidget(m_tabView);
    m_split = static_cast<KQPlateBlokerViewController*>(
        addChildViewController(std::make_unique<KQPlateBlokerViewController>(m_environment.port)));
    m_split->setDelegate(this);
    // stocks() and blockList() load the split's view, so its child controllers exist by the time
    // the hooks and the menu callback are attached.
    m_split->stocks()->setHooks(m_environment.stocks);
    m_split->blockList()->onOpenMembers = [this](const auto& row) { openMembersOfBlock(row); };
    // Set while loading, ahead of the first request in viewWillAppear; until then the sort id is
    // 0.
    m_sortID = PlateTables::kDefaultSortID;
    layout->addWidget(m_split->view(), 1);
    initNumberOfIndexMarket();
}

// Counts the blocks of the four groups; the counts become the page sizes of the requests. A null
// block tree is counted as an empty list. They are taken once, on loading, and stay until this is
// called again.
void KQPlateViewController::initNumberOfIndexMarket() {
    const auto tops = m_environment.port->blockTree().blocks();
    const std::vector<std::shared_ptr<BlockLayer>> none;
    const auto& nodes = tops ? *tops : none;
    m_HKindex = PlateTables::countOfGroup(nodes, PlateTables::kIndustries);
    m_USindex = PlateTables::countOfGroup(nodes, PlateTables::kUSGroup);
    m_SHindex = PlateTables::countOfGroup(nodes, PlateTables::kChinaIndustries);
    m_HTindex = PlateTables::countOfGroup(nodes, PlateTables::kConcepts);
}

// The order has to match PlateTables::groupOfTab, because getPlateDataWith pairs the group of a
// tab with this count. Tab 1, for instance, takes the count of kChinaIndustries. An unknown tab
// gives 0.
int32_t KQPlateViewController::countOfTab(int64_t tab) const {
    switch (tab) {
    case 0:
        return m_HTindex;
    case 1:
        return m_SHindex;
    case 2:
        return m_HKindex;
    case 3:
        return m_USindex;
    default:
        return 0;
    }
}

void KQPlateViewController::viewWillAppear() {
    ViewController::viewWillAppear();
    getPlateDataWith(m_selectedIndexTab);
}

void KQPlateViewController::viewWillDisappear() {
    // Drops the pending request before the base class goes off screen, so a late answer does not
    // refill the list.
    m_query.forget();
    ViewController::viewWillDisappear();
}

void KQPlateViewController::tabViewAction() {
    m_selectedIndexTab = static_cast<int32_t>(m_tabView->selectedIndex());
    getPlateDataWith(m_selectedIndexTab);
}

void KQPlateViewController::getPlateDataWith(int32_t tab) {
    // Kept in a field because the answer handler stamps it on each row, where the block list reads
    // it to form the display name.
    m_Market_request = std::string(PlateTables::groupOfTab(tab));
    // The request takes a 16-bit count, so a group has to stay within 32767 blocks.
    const auto count = static_cast<int16_t>(countOfTab(tab));
    m_query.sendBlockIndex(
        *m_environment.port, m_Market_request, count, m_sortID, m_isASC, m_sender,
        [this](const BlockPageQuery::BlockRows& rows) { onReceiveVEZQueryPageSnapShotResponse(rows); });
}

// An empty answer leaves the list on display as it was. Otherwise the shared row objects are
// completed in place; a code without a security record gets empty names.
void KQPlateViewController::onReceiveVEZQueryPageSnapShotResponse(const BlockPageQuery::BlockRows& rows) {
    if (rows.empty()) return;
    for (const auto& row : rows) {
        const auto record = m_environment.port->securities().searchStockByCode(row->itemCode());
        row->setBlockName(record ? record->stockName : std::string());
        row->setClassName(record && record->ClassName ? *record->ClassName : std::string());
        row->setGroupName(record && record->GroupName ? *record->GroupName : std::string());
        row->setMarket_request(m_Market_request);
    }
    // Must follow the loop: a new list selects its first block, and that selection queries the
    // stocks with the class and group names just filled in.
    m_split->showDataWithArray(rows);
}

void KQPlateViewController::openMembersOfBlock(const std::shared_ptr<SnapShotInternet_BlockIndex>& row) {
    if (!row) return;
    if (!m_members) {
        m_members = std::make_unique<KQPlate_StocksViewController>(m_environment.port);
        // Qt hides a widget when its window flags change, so this is done once at creation and
        // show() follows.
        m_members->view()->setWindowFlag(Qt::Window);
        m_members->view()->resize(kMembersWindowWidth, kMembersWindowHeight);
    }
    m_members->view()->setWindowTitle(QString::fromStdString(row->blockName()));
    m_members->view()->show();
    m_members->view()->raise();
    // Comes after show() because the table sends no request while it is not on screen. The lookup
    // uses the names stored on the row when the list arrived.
    m_members->onItemStockBlocker(
        m_environment.port->blockTree().getSubBlockLayerWithBlockID(row->ClassName(), row->GroupName()));
}

// The sort is remembered apart from the tab, so it also applies to the tabs opened afterwards.
void KQPlateViewController::returnSortWithTableColumnIdentifier_reloadData(int32_t sortID, bool asc) {
    m_sortID = sortID;
    m_isASC = asc;
    getPlateDataWith(m_selectedIndexTab);
}

}  // namespace kq
