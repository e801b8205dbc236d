/*
 * Presents the shown rows of a grouped list source to Qt's views and keeps no copy of them. A drag
 * turns row numbers into a payload made by the source and carries it as text; a drop has the
 * source parse that text again before accepting it. The signals that tell views of a change come
 * from reset and rowChanged, so one of them has to follow a change in the source.
 */
#include "features/mainpane/ui/GroupedWatchlistModel.h"

#include <memory>

namespace kq {

int GroupedWatchlistModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_source.showPortfolioArry().size());
}

QVariant GroupedWatchlistModel::data(const QModelIndex& index, int role) const {
    const auto bean = m_source.portfolioBeanForIndex(index.row());
    if (role == Qt::DisplayRole && bean && !bean->isTips()) {
        return QString::fromStdString(bean->stockName());
    }
    return {};
}

Qt::ItemFlags GroupedWatchlistModel::flags(const QModelIndex& index) const {
    // A row the source refuses stays enabled but can be neither selected nor dragged.
    if (!m_source.shouldSelectRow(index.row())) {
        return Qt::ItemIsEnabled;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_source.sortID() < GroupedWatchlistSource::kSortByCode) {
        flags |= Qt::ItemIsDragEnabled;
    }
    return flags;
}

QMimeData* GroupedWatchlistModel::mimeData(const QModelIndexList& indexes) const {
    std::vector<int64_t> rows;
    for (const auto& index : indexes) {
        rows.push_back(index.row());
    }
    const auto payload = m_source.writeRowsWithIndexes(rows);
    if (!payload) {
        return nullptr;
    }
    // The drag takes the data and frees it when it ends.
    auto data = std::make_unique<QMimeData>();
    data->setData(kMimeType, QByteArray::fromStdString(GroupedWatchlistSource::dragText(*payload)));
    return data.release();
}

std::optional<GroupedWatchlistSource::DragPayload> GroupedWatchlistModel::payloadOf(
    const QMimeData* data) const {
    if (!data || !data->hasFormat(kMimeType)) {
        return std::nullopt;
    }
    return m_source.dragPayloadOf(data->data(kMimeType).toStdString());
}

bool GroupedWatchlistModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int row, int,
                                            const QModelIndex& parent) const {
    // Between rows only: a drop onto a row comes with that row as the parent.
    return GroupedWatchlistSource::validateDrop(!parent.isValid() && row >= 0) && payloadOf(data).has_value();
}

bool GroupedWatchlistModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                         const QModelIndex& parent) {
    // Checked again here, so that text which does not parse as a payload never reaches acceptDrop.
    if (!canDropMimeData(data, action, row, column, parent)) {
        return false;
    }
    return m_source.acceptDrop(payloadOf(data), row);
}

void GroupedWatchlistModel::reset() {
    // A reset makes views drop their selection and current index, so a highlight has to be set
    // again afterwards.
    beginResetModel();
    endResetModel();
}

void GroupedWatchlistModel::rowChanged(int row) {
    emit dataChanged(index(row, 0), index(row, 0));
}

}  // namespace kq
