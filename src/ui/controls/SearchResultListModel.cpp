/*
 * Holds the result rows for a list view, with exchange codes in a parallel vector matched by row
 * number. Rows arrive either as a full replacement or in further batches: the view asks whether
 * more are pending, and a callback supplied by the owner produces them.
 */
#include "ui/controls/SearchResultListModel.h"

#include <utility>

namespace kq {

SearchResultListModel::SearchResultListModel(QObject* parent) : QAbstractListModel(parent) {}

void SearchResultListModel::setRows(Rows rows, std::vector<std::string> exchangeCodes) {
    beginResetModel();
    // Both vectors change within one reset, so views never pair new rows with old codes.
    m_rows = std::move(rows);
    m_exchangeCodes = std::move(exchangeCodes);
    endResetModel();
}

// The callbacks stay through setRows(); passing empty ones ends fetching.
void SearchResultListModel::setMoreRows(std::function<bool()> pending, std::function<void()> build) {
    m_pending = std::move(pending);
    m_build = std::move(build);
}

// The range must not lie inside m_rows, since a vector cannot insert from itself.
void SearchResultListModel::appendRows(Rows::const_iterator first, Rows::const_iterator last) {
    if (first == last) {
        return;
    }
    const int from = rowCount();
    // Qt expects the last row inclusive: 20 rows added to 50 are announced as 50 to 69. An empty
    // range has no such pair, hence the early return.
    beginInsertRows({}, from, from + static_cast<int>(last - first) - 1);
    m_rows.insert(m_rows.end(), first, last);
    endInsertRows();
}

bool SearchResultListModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && m_pending && m_pending();
}

void SearchResultListModel::fetchMore(const QModelIndex& parent) {
    if (!parent.isValid() && m_build) {
        // Nothing is inserted here; the callback has to add the rows.
        m_build();
    }
}

// The pointer is borrowed, so do not keep it across setRows().
const StockBaseInfor* SearchResultListModel::rowAt(int row) const {
    if (row < 0 || row >= static_cast<int>(m_rows.size())) {
        return nullptr;
    }
    return m_rows[static_cast<size_t>(row)].get();
}

std::string SearchResultListModel::exchangeCodeAt(int row) const {
    // Codes may be fewer than rows; a row without one gives an empty string.
    if (row < 0 || row >= static_cast<int>(m_exchangeCodes.size())) {
        return {};
    }
    return m_exchangeCodes[static_cast<size_t>(row)];
}

int SearchResultListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant SearchResultListModel::data(const QModelIndex& index, int role) const {
    const StockBaseInfor* row = rowAt(index.row());
    if (!row || role != Qt::DisplayRole) {
        return {};
    }
    return QString::fromStdString(row->stockCode);
}

}  // namespace kq
