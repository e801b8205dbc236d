/*
 * Serves the rows of a shared `HoldingsTable` to a view as cell texts, alignments, colours and a
 * timed price flash. It keeps no copy of the positions: `data` reads the table at each call and
 * lets `HoldingsCells` format the value. `setColumns` and `reloadAll` reset the model, while
 * `redrawRows` compares each row with what was last told and signals just the span that differs.
 * That comparison rests on `m_shown`, which both resets empty, so the next refresh tells a row
 * whole.
 */
#include "features/trade/account/ui/HoldingsTableModel.h"

#include "features/trade/account/core/HoldingsTable.h"
#include "features/trade/account/ui/AccountPanelWidgets.h"
#include "foundation/AppUser.h"
#include "marketdata/port/ReferencePort.h"
#include "marketdata/port/RequirePort.h"
#include "marketdata/quotes/MarketDataRights.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "ui/LocalizedText.h"
#include "ui/OwnerTimers.h"
#include "ui/ThemeColors.h"

#include <algorithm>

namespace kq {

// The table and the user are held by reference, so both must outlive the model.
HoldingsTableModel::HoldingsTableModel(HoldingsTable& table, std::shared_ptr<const ReferencePort> reference,
                                       const AppUser& user, QObject* parent)
    : QAbstractTableModel(parent),
      m_table(table),
      m_reference(requirePort(std::move(reference), "HoldingsTableModel")),
      m_user(user) {}

namespace {

// The first ten columns carry every figure a refresh changes.
constexpr int kRefreshedColumns = 10;

}  // namespace

void HoldingsTableModel::setColumns(std::vector<HoldingsCells::Column> columns) {
    beginResetModel();
    m_columns = std::move(columns);
    m_shown.clear();
    endResetModel();
}

// For changes that may move rows, such as a new sort. Flashes are keyed by row number, so one kept
// over a reorder would tint another position's price.
void HoldingsTableModel::reloadAll() {
    beginResetModel();
    m_flashes.clear();
    m_shown.clear();
    endResetModel();
}

// An empty list means every row, not none. The time is read once, so all flashes of one refresh
// start together.
void HoldingsTableModel::redrawRows(const std::vector<size_t>& rows) {
    const auto now = OwnerTimers::clock()->now();
    int priceColumn = -1;
    for (size_t c = 0; c < m_columns.size(); ++c) {
        if (m_columns[c].identifier == HoldingsCells::kPrice) priceColumn = static_cast<int>(c);
    }
    if (rows.empty()) {
        for (size_t row = 0; row < m_table.size(); ++row)
            redrawRow(row, priceColumn, now);
        return;
    }
    for (size_t row : rows)
        redrawRow(row, priceColumn, now);
}

// Narrows a refresh to one span of columns. With 12 columns, 10 are compared: a row not yet told
// starts at 0 to 9 and is sent whole, while a told row starts at the empty span 10 to -1. Changes
// in columns 3 and 6 then make it 3 to 6, and cells between them are repainted too.
void HoldingsTableModel::redrawRow(size_t row, int priceColumn, Clock::TimePoint now) {
    if (row >= m_table.size()) return;
    const int columns = std::min(static_cast<int>(m_columns.size()), kRefreshedColumns);
    // Must come before the reference below is taken, as growing the outer vector can move its
    // rows.
    if (m_shown.size() < m_table.size()) m_shown.resize(m_table.size());
    std::vector<ShownCell>& shown = m_shown[row];
    const bool told = static_cast<int>(shown.size()) == columns;
    shown.resize(static_cast<size_t>(columns));
    int first = told ? columns : 0;
    int last = told ? -1 : columns - 1;
    for (int column = 0; column < columns; ++column) {
        const QModelIndex at = index(static_cast<int>(row), column);
        ShownCell cell{data(at, Qt::DisplayRole).toString(), data(at, Qt::ForegroundRole).value<QColor>()};
        if (cell == shown[static_cast<size_t>(column)]) continue;
        shown[static_cast<size_t>(column)] = std::move(cell);
        first = std::min(first, column);
        last = std::max(last, column);
    }
    // A nonzero `rise` flashes the price even if its text and colour are as before, so the price
    // column joins the span by itself. The flash is recorded before `dataChanged` goes out,
    // because the holdings tab reads the flashes' end time in answer to that signal.
    const int16_t rise = m_table.rows()[row]->rise();
    if (priceColumn >= 0 && priceColumn < columns && rise != 0) {
        m_flashes.flash(static_cast<int64_t>(row), priceColumn,
                        rise == 1 ? AccountFigureLabel::riseColor() : AccountFigureLabel::fallColor(), now);
        first = std::min(first, priceColumn);
        last = std::max(last, priceColumn);
    }
    if (first > last) return;
    emit dataChanged(index(static_cast<int>(row), first), index(static_cast<int>(row), last));
}

int HoldingsTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_table.size());
}

int HoldingsTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

// The callbacks share ownership of the reference port but hold the user by plain pointer. A code
// the security master lacks gives an empty name.
HoldingsCells::Context HoldingsTableModel::context() const {
    HoldingsCells::Context context;
    context.org = m_org;
    context.masterName = [reference = m_reference](const std::string& code) {
        const auto row = reference->securities().searchStockByCode(code);
        return row ? row->stockName : std::string();
    };
    context.mayShowPrice = [reference = m_reference, signedIn = &m_user](const std::string& code) {
        return MarketDataRights(*signedIn, reference->blockTree()).hasPortfolioPermission(code, "A");
    };
    return context;
}

QVariant HoldingsTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || static_cast<size_t>(index.row()) >= m_table.size() ||
        static_cast<size_t>(index.column()) >= m_columns.size()) {
        return {};
    }
    TradeStuctData& row = *m_table.rows()[static_cast<size_t>(index.row())];
    const auto& column = m_columns[static_cast<size_t>(index.column())];
    switch (role) {
    case Qt::DisplayRole: {
        const auto cell = HoldingsCells::cell(column.identifier, row, context());
        // An empty figure reads "--", but an empty name stays blank.
        return QString::fromStdString(
            cell.text.empty() && column.identifier != HoldingsCells::kName ? std::string("--") : cell.text);
    }
    case Qt::TextAlignmentRole: {
        const auto cell = HoldingsCells::cell(column.identifier, row, context());
        const Qt::Alignment horizontal = cell.alignment == HoldingsCells::Alignment::Left ? Qt::AlignLeft
                                         : cell.alignment == HoldingsCells::Alignment::Center
                                             ? Qt::AlignHCenter
                                             : Qt::AlignRight;
        return QVariant::fromValue(horizontal | Qt::AlignVCenter);
    }
    case Qt::ForegroundRole: {
        // The colour depends on the row, not the column, so a row's cells all share it.
        const auto sign = HoldingsCells::colourValue(row);
        return sign ? ThemeColors::colorWithValue(*sign) : ThemeColors::colorWithName("g-appColor");
    }
    case Qt::BackgroundRole: {
        // Judged by the time of the call: an expired flash sends no signal, so whoever paints must
        // ask again to see it go.
        const QColor flash = m_flashes.colorAt(index.row(), index.column(), OwnerTimers::clock()->now());
        return flash.isValid() ? QVariant(flash) : QVariant();
    }
    default:
        return {};
    }
}

QVariant HoldingsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || static_cast<size_t>(section) >= m_columns.size()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    const auto& column = m_columns[static_cast<size_t>(section)];
    if (role == Qt::DisplayRole) {
        QString title = localizedText(column.titleKey);
        // The arrow is added to the title here, so a new sort needs the header's titles read
        // again.
        if (column.identifier == m_sortColumn)
            title += m_ascending ? QStringLiteral(" ▲") : QStringLiteral(" ▼");
        return title;
    }
    if (role == Qt::TextAlignmentRole && column.identifier == HoldingsCells::kName) {
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (role == Qt::ForegroundRole && column.identifier == HoldingsCells::kName) {
        return ThemeColors::colorWithName("g-appSecondColor");
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

void HoldingsTableModel::setSortIndicator(const std::string& identifier, bool ascending) {
    // Only the marker changes here; the rows are sorted elsewhere. Both fields are set before the
    // signal, since its listener rereads the titles at once.
    m_sortColumn = identifier;
    m_ascending = ascending;
    emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
}

}  // namespace kq
