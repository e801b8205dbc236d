/*
 * Stacks the tab bar, a thin line and the grid, and turns a tab index into the two codes that the
 * grid passes on to its panels. Loading the view applies tab 0 and starts the first reload; a
 * later click runs the same steps with the clicked index. The codes have to be set on the grid
 * before its reloadData, which copies them into the panels. During that reload the grid calls back
 * here for its row and column counts.
 */
#include "features/marketoverview/ui/KQRankingListViewController.h"

#include "features/marketoverview/core/RankingBatch.h"
#include "features/marketoverview/core/RankingTables.h"
#include "marketdata/port/MarketDataPort.h"
#include "ui/LocalizedText.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/KQTitleTabBarView.h"

#include <QVBoxLayout>

namespace kq {

KQRankingListViewController::KQRankingListViewController(
    KQRankingListView_OfSonViewController::Environment panels)
    : m_panels(std::move(panels)) {
    // Comes before the batch, which is created from this same port.
    m_panels.port = requirePort(std::move(m_panels.port), "KQRankingListViewController");
    // The nine panels tick together: their asks of a tick go out as one.
    if (!m_panels.together) m_panels.together = RankingBatch::create(m_panels.port);
}

KQRankingListViewController::~KQRankingListViewController() = default;

KQTitleTabBarView* KQRankingListViewController::tabView() {
    view();
    return m_tabView;
}

KQRankingListView_OfModulesViewController* KQRankingListViewController::grid() {
    // m_grid stays null until addSubViews has run, so the view is asked for first.
    view();
    return m_grid;
}

void KQRankingListViewController::addSubViews() {
    auto* layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tabView = new KQTitleTabBarView(view());
    m_tabView->setFixedHeight(kTabBarHeight);
    m_tabView->addTarget(view(), [this] { tabViewAction(); });
    layout->addWidget(m_tabView);
    m_line = new KQLineView(view());
    m_line->setFixedHeight(kLineHeight);
    layout->addWidget(m_line);
    // The maker holds its own copy of the environment, so the panels it makes share one port and
    // one batch.
    auto grid = std::make_unique<KQRankingListView_OfModulesViewController>(this, [panels = m_panels] {
        return std::make_unique<KQRankingListView_OfSonViewController>(panels);
    });
    m_grid = static_cast<KQRankingListView_OfModulesViewController*>(addChildViewController(std::move(grid)));
    layout->addWidget(m_grid->view(), 1);
}

void KQRankingListViewController::viewDidLoad() {
    KQBaseViewController::viewDidLoad();
    QStringList titles;
    for (const auto& tab : RankingTables::kTabs)
        titles << localizedText(tab.title);
    m_tabView->addItems(titles);
    initGroupANDsecurityTypeWith(0);
    m_grid->setGroupCode(static_cast<uint8_t>(m_groupCode));
    m_grid->setSecurityType(static_cast<uint8_t>(m_securityType));
    m_grid->reloadData();
}

void KQRankingListViewController::tabViewAction() {
    initGroupANDsecurityTypeWith(m_tabView->selectedIndex());
    // The grid keeps both codes in 8 bits, so the table values have to lie within 0 to 255.
    m_grid->setGroupCode(static_cast<uint8_t>(m_groupCode));
    m_grid->setSecurityType(static_cast<uint8_t>(m_securityType));
    m_grid->reloadData();
}

void KQRankingListViewController::initSecurityTypeWith(int64_t tab) {
    m_securityType = RankingTables::initSecurityTypeWith(tab);
}

void KQRankingListViewController::initGroupCodeTypeWith(int64_t tab) {
    m_groupCode = RankingTables::initGroupCodeTypeWith(tab);
}

void KQRankingListViewController::initGroupANDsecurityTypeWith(int64_t tab) {
    initSecurityTypeWith(tab);
    initGroupCodeTypeWith(tab);
}

int32_t KQRankingListViewController::numberOfLineView(KQRankingListView_OfModulesViewController&) {
    return kLines;
}

int32_t KQRankingListViewController::numberOfcolumnView(KQRankingListView_OfModulesViewController&) {
    return kColumns;
}

}  // namespace kq
