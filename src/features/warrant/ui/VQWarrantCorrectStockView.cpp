/*
 * Shows one underlying as a centred title over a single-row quote table that a feed keeps up to
 * date. The identifiers chosen for the page type fix the column order, and the same list turns an
 * identifier back into a column when the feed reports changes. The feed calls reload with the
 * identifiers that changed, and the cells are then read from the feed's own model. The feed is
 * shared through feed() and may outlive the view, so the destructor takes its callbacks back.
 */
#include "features/warrant/ui/VQWarrantCorrectStockView.h"

#include "features/warrant/core/VQWarrantColumns.h"
#include "features/warrant/core/VQWarrantTableViewModel.h"
#include "features/warrant/core/WarrantCorrStockFeed.h"
#include "features/warrant/ui/WarrantTableCells.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kq {

VQWarrantCorrectStockView::VQWarrantCorrectStockView(int type, std::shared_ptr<MarketDataPort> port,
                                                     QWidget* parent, std::shared_ptr<Clock> clock)
    : QWidget(parent),
      m_identifiers(VQWarrantColumns::corrStockIdentifiersOfPage(type)),
      m_feed(WarrantCorrStockFeed::create(type, std::move(port), std::move(clock))) {
    ViewHelpers::setBackgroundColor(this, ThemeColors::colorWithName("g-background2"));
    // The 72 pixels split into 25 for the title and 47 for the table; the 24 pixel row leaves 23
    // of those for the column header.
    setFixedHeight(kHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_title = new QLabel(this);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFixedHeight(kTitleHeight);
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName(VQWarrantColumns::kAppColorKey));
    m_title->setPalette(palette);
    layout->addWidget(m_title);
    // The table starts with its one row and no columns; setColumns below adds them from
    // m_identifiers, so a column number is also an index into that list.
    m_table = new QTableWidget(1, 0, this);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    // No scrollers: the header is as high as its one row, so a scroll bar would cover the row (the English
    // columns run past the page). The row still scrolls sideways with the wheel.
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    WarrantTableCells::setColumns(*m_table, VQWarrantColumns::corrStockColumnsOfIdentifiers(m_identifiers));
    layout->addWidget(m_table, 1);
    m_feed->setReload([this](const std::vector<std::string_view>& ids) { reload(ids); });
    // Visibility is asked for at the moment of the call, so the feed sees the current state
    // without being told of show and hide.
    m_feed->setOnScreen([this] { return isVisible(); });
    // An empty list fills the whole row, so the cells exist before the feed first reports.
    reload({});
}

VQWarrantCorrectStockView::~VQWarrantCorrectStockView() {
    // Both callbacks capture this view. They are replaced with empty ones so that a feed still
    // held elsewhere can't call into a destroyed widget.
    m_feed->stop();
    m_feed->setReload({});
    m_feed->setOnScreen({});
}

void VQWarrantCorrectStockView::setTitle(const std::string& title) {
    m_feed->setTitle(title);
    m_title->setText(QString::fromStdString(title));
}

// No identifiers means the whole row; otherwise just the named columns are redrawn. Names this
// page has no column for are skipped, so the feed may report more than is shown.
void VQWarrantCorrectStockView::reload(const std::vector<std::string_view>& identifiers) {
    const auto fillOne = [&](size_t column) {
        // An item is created on the first fill of its cell and reused afterwards, so live updates
        // change it in place.
        auto* item = m_table->item(0, static_cast<int>(column));
        if (!item) {
            item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(0, static_cast<int>(column), item);
        }
        VQWarrantColumns::Cell cell;
        VQWarrantColumns::updateCellView(cell, m_identifiers[column], *m_feed->model(), false, {});
        WarrantTableCells::apply(*item, cell);
    };
    if (identifiers.empty()) {
        for (size_t column = 0; column < m_identifiers.size(); ++column) {
            fillOne(column);
        }
        return;
    }
    for (const std::string_view id : identifiers) {
        const auto found = std::find(m_identifiers.begin(), m_identifiers.end(), id);
        if (found != m_identifiers.end()) {
            fillOne(static_cast<size_t>(found - m_identifiers.begin()));
        }
    }
}

}  // namespace kq
