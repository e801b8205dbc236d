/*
 * Maintains a grid of panels that come from the supplied maker, with its size taken from the data
 * source. A reload first brings the panel count in line with the data source, then gives each
 * panel its title, codes and sorting and lets it ask. One row-major index ties together a panel's
 * place in the grid, its tag and its entry in the ranking table.
 */
#include "features/marketoverview/ui/KQRankingListView_OfModulesViewController.h"

#include "features/marketoverview/core/RankingTables.h"
#include "features/marketoverview/ui/KQRankingListView_OfSonViewController.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

#include <QGridLayout>
#include <QLabel>

#include <algorithm>

namespace kq {

KQRankingListView_OfModulesViewController::KQRankingListView_OfModulesViewController(
    KQRankingListView_OfModulesDataSource* dataSource, PanelMaker makePanel)
    : m_dataSource(dataSource), m_makePanel(std::move(makePanel)) {}

KQRankingListView_OfModulesViewController::~KQRankingListView_OfModulesViewController() = default;

void KQRankingListView_OfModulesViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    ViewHelpers::setBackgroundColor(view(), ThemeColors::colorWithName("g-background1"));
    m_layout = new QGridLayout(view());
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

void KQRankingListView_OfModulesViewController::reloadData() {
    // Loads the view first, because rebuilding needs the layout made in viewDidLoad.
    view();
    reflashView();
    const size_t cells = static_cast<size_t>(m_saveline) * static_cast<size_t>(m_savecolumn);
    // With nine kinds, a 4 by 3 grid has 12 panels: 0 to 8 get a ranking and 9 to 11 are cleaned.
    // A 2 by 2 grid shows just the first four kinds.
    const size_t named = std::min(RankingTables::kKinds.size(), cells);
    for (size_t index = 0; index < m_panels.size(); ++index) {
        auto* panel = m_panels[index];
        if (index >= named) {
            panel->clean();
            continue;
        }
        const auto& kind = RankingTables::kKinds[index];
        panel->nameTextField()->setText(localizedText(kind.title));
        // The codes and sorting go in before reloadData, which may send the request at once with
        // whatever is stored.
        panel->setGroupCode(m_groupCode);
        panel->setSecurityType(m_securityType);
        panel->setSortingType(kind.sortingType);
        panel->reloadData();
    }
}

void KQRankingListView_OfModulesViewController::reflashView() {
    // A missing data source or a negative count gives 0, which leaves the grid without panels.
    const int32_t lines = m_dataSource ? std::max(0, m_dataSource->numberOfLineView(*this)) : 0;
    const int32_t columns = m_dataSource ? std::max(0, m_dataSource->numberOfcolumnView(*this)) : 0;
    if (lines == m_saveline && columns == m_savecolumn) return;
    cleanAll();
    // Stored before addView, which reads the new counts from these members.
    m_saveline = lines;
    m_savecolumn = columns;
    addView();
}

void KQRankingListView_OfModulesViewController::cleanAll() {
    for (auto* panel : m_panels) {
        // The panel's view leaves the layout while the pointer is still valid; m_panels does not
        // own the panels, so it is emptied once they are removed.
        m_layout->removeWidget(panel->view());
        removeChildViewController(panel);
    }
    m_panels.clear();
}

void KQRankingListView_OfModulesViewController::addView() {
    for (int32_t line = 0; line < m_saveline; ++line) {
        m_layout->setRowStretch(line, 1);
        for (int32_t column = 0; column < m_savecolumn; ++column) {
            auto made = m_makePanel();
            made->setTagId(column + line * m_savecolumn);
            auto* panel =
                static_cast<KQRankingListView_OfSonViewController*>(addChildViewController(std::move(made)));
            m_panels.push_back(panel);
            m_layout->addWidget(panel->view(), line, column);
        }
    }
    for (int32_t column = 0; column < m_savecolumn; ++column)
        m_layout->setColumnStretch(column, 1);
}

}  // namespace kq
