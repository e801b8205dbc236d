/*
 * Offers a two-column list of codes and names to pick from, and can wrap it in a popup menu.
 * addItems stores the models in the order of the table rows, so a selected row leads straight back
 * to its model through modelOfIndex. A change of selection, by mouse or keyboard, passes that
 * model to the m_didSelectedModel callback. customMenu builds the list inside a menu that owns it.
 */
#include "features/warrant/ui/VQWarrantSearchTableView.h"

#include "marketdata/model/records/ReportBase.h"
#include "ui/ThemeColors.h"

#include <QHeaderView>
#include <QMenu>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace kq {

VQWarrantSearchTableView::VQWarrantSearchTableView(QWidget* parent)
    : QWidget(parent), m_table(new QTableWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    m_table->setColumnCount(2);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_table->setColumnWidth(0, kCodeWidth);
    m_table->setColumnWidth(1, kNameWidth);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setShowGrid(false);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setFocusPolicy(Qt::StrongFocus);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = m_table->palette();
    palette.setColor(QPalette::Base, ThemeColors::colorWithName("g-background1"));
    palette.setColor(QPalette::Text, ThemeColors::colorWithName("g-appColor"));
    m_table->setPalette(palette);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, [this] { selectionChanged(); });
}

// Replaces the whole list. A model without a code or a name still takes a row, with that cell left
// empty, so row numbers and m_dataSource indexes stay equal.
void VQWarrantSearchTableView::addItems(std::vector<VQWarrantSearchModel> items) {
    m_dataSource = std::move(items);
    // Clearing the old rows can drop the selection, and blocking the signals keeps a refill from
    // looking like a choice.
    const QSignalBlocker block(m_table);
    m_table->clearContents();
    m_table->setRowCount(static_cast<int>(m_dataSource.size()));
    for (size_t row = 0; row < m_dataSource.size(); ++row) {
        const VQWarrantSearchModel& model = m_dataSource[row];
        if (model.stockCode()) {
            // The code loses its prefix for display only; the stored model keeps it in full, and
            // modelOfStockCode compares against that.
            const std::string code = ReportBase::getRemovePrefixStockCode(*model.stockCode());
            m_table->setItem(static_cast<int>(row), 0, new QTableWidgetItem(QString::fromStdString(code)));
        }
        if (model.stockName()) {
            m_table->setItem(static_cast<int>(row), 1,
                             new QTableWidgetItem(QString::fromStdString(*model.stockName())));
        }
    }
}

std::optional<VQWarrantSearchModel> VQWarrantSearchTableView::modelOfStockCode(
    const std::optional<std::string>& code) const {
    // Without this check an absent code would equal the absent code of a model that has none, and
    // that model would be returned. If several models share a code, the first one wins.
    if (!code) {
        return std::nullopt;
    }
    for (const VQWarrantSearchModel& model : m_dataSource) {
        if (model.stockCode() == code) {
            return model;
        }
    }
    return std::nullopt;
}

// The index is signed so that a row of -1 is turned away here. The caller gets a copy, which a
// later addItems does not affect.
std::optional<VQWarrantSearchModel> VQWarrantSearchTableView::modelOfIndex(int64_t index) const {
    if (index < 0 || index >= static_cast<int64_t>(m_dataSource.size())) {
        return std::nullopt;
    }
    return m_dataSource[static_cast<size_t>(index)];
}

void VQWarrantSearchTableView::selectionChanged() {
    const auto selected = m_table->selectionModel()->selectedRows();
    // The signal also comes when a selection is cleared, and that is no choice to report.
    if (selected.isEmpty()) {
        return;
    }
    const auto model = modelOfIndex(selected.front().row());
    if (model && m_didSelectedModel) {
        m_didSelectedModel(*model);
    }
}

// The menu owns the action and the action owns the list, so destroying the menu deletes all three.
// The pointer written to table does not own the view and is valid as long as the menu lives; pass
// null if it isn't needed.
std::unique_ptr<QMenu> VQWarrantSearchTableView::customMenu(int width, VQWarrantSearchTableView** table) {
    auto menu = std::make_unique<QMenu>(QString::fromUtf8(kMenuTitle));
    auto* view = new VQWarrantSearchTableView;
    view->setFixedSize(width, kHeight);
    auto* action = new QWidgetAction(menu.get());
    action->setDefaultWidget(view);
    menu->addAction(action);
    if (table) {
        *table = view;
    }
    return menu;
}

}  // namespace kq
