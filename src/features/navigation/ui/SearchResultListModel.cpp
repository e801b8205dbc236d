/*
 * Backs a list view with rows held by smart pointer and a parallel vector of exchange codes.
 * setRows replaces both inside one model reset, so a view never reads new rows with old codes;
 * rowAt and exchangeCodeAt each check their own vector, because the codes may be fewer than the
 * rows.
 */
#include "features/navigation/ui/SearchResultListModel.h"

#include <utility>

namespace kq {

SearchResultListModel::SearchResultListModel(QObject* parent) : QAbstractListModel(parent) {}

void SearchResultListModel::setRows(Rows rows, std::vector<std::string> exchangeCodes) {
    beginResetModel();
    m_rows = std::move(rows);
    m_exchangeCodes = std::move(exchangeCodes);
    endResetModel();
}

const StockBaseInfor* SearchResultListModel::rowAt(int row) const {
    if (row < 0 || row >= static_cast<int>(m_rows.size())) {
        return nullptr;
    }
    return m_rows[static_cast<size_t>(row)].get();
}

std::string SearchResultListModel::exchangeCodeAt(int row) const {
    if (row < 0 || row >= static_cast<int>(m_exchangeCodes.size())) {
        return {};
    }
    return m_exchangeCodes[static_cast<size_t>(row)];
}

// The list is flat: a valid parent is itself a row and has no children, so it counts 0.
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
