/*
 * Presents the owner's rows as a one-column Qt item model and carries row drags as JSON tagged
 * with this model's identity. It keeps no rows of its own: counts and texts are read from the
 * owner's list at each call, so attached views learn of a changed list through reset(). mimeData()
 * writes the payload, sourceRowOf() checks it, and dropMimeData() repeats the checks of
 * canDropMimeData() before handing the move to the owner.
 */
#include "features/watchlist/ui/FavorContractTableModel.h"

#include "features/watchlist/core/JZVFavorContractModel.h"
#include "features/watchlist/ui/JZVFavorContractTableView.h"
#include "platform/CheckedInteger.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>

#include <atomic>

namespace kq {

namespace {
std::atomic<uint64_t> g_nextIdentity{1};
}  // namespace

FavorContractTableModel::FavorContractTableModel(JZVFavorContractTableView* owner)
    : m_owner(owner), m_identity(g_nextIdentity++) {}

int FavorContractTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a row, and rows of a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_owner->dataSoruce().size());
}

int FavorContractTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

// An index can outlast a list that has since become shorter, as rows are read live; the row check
// then gives an empty value.
QVariant FavorContractTableModel::data(const QModelIndex& index, int role) const {
    // The cell paints the row's record itself; the code is here for accessibility
    // and tests.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
    return QString::fromStdString(m_owner->dataSoruce()[static_cast<size_t>(index.row())]->itemCode());
}

Qt::ItemFlags FavorContractTableModel::flags(const QModelIndex& index) const {
    // The invalid index stands for the space outside the rows, so drops are enabled only there: a
    // row can be dragged but not dropped onto.
    if (!index.isValid()) return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

Qt::DropActions FavorContractTableModel::supportedDropActions() const {
    return Qt::MoveAction;
}

Qt::DropActions FavorContractTableModel::supportedDragActions() const {
    return Qt::MoveAction;
}

QStringList FavorContractTableModel::mimeTypes() const {
    return {QString::fromLatin1(JZVFavorContractTableView::kDragMimeType)};
}

QMimeData* FavorContractTableModel::mimeData(const QModelIndexList& indexes) const {
    if (indexes.isEmpty() || !m_owner->canStartDrag()) return nullptr;
    QJsonArray rows;
    int first = -1;
    for (const QModelIndex& index : indexes) {
        rows.append(index.row());
        if (first < 0 || index.row() < first) first = index.row();
    }
    QJsonObject payload;
    payload["table"] = QString::number(m_identity);
    // Only "table" and "firstRow" are read back by sourceRowOf(); the full row list and the stock
    // code just travel along.
    payload["rowIndexs"] = rows;
    payload["firstRow"] = first;
    if (auto* delegate = m_owner->delegate()) {
        payload["stockCode"] = QString::fromStdString(delegate->draggingInfoForIndex(first));
    }
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(JZVFavorContractTableView::kDragMimeType),
                  QJsonDocument(payload).toJson(QJsonDocument::Compact));
    return data.release();  // the drag takes it
}

std::optional<int64_t> FavorContractTableModel::sourceRowOf(const QMimeData* data) const {
    if (!data) return std::nullopt;
    const QByteArray bytes = data->data(QString::fromLatin1(JZVFavorContractTableView::kDragMimeType));
    if (bytes.isEmpty()) return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject()) return std::nullopt;
    const QJsonObject payload = document.object();
    if (payload.value("table").toString() != QString::number(m_identity)) return std::nullopt;
    const QJsonValue first = payload.value("firstRow");
    if (!first.isDouble()) return std::nullopt;
    // The row is not compared with the list here; acceptDrop() does that against the list as it is
    // at the drop.
    return checkedInteger<int64_t>(first.toDouble());
}

bool FavorContractTableModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int row, int,
                                              const QModelIndex& parent) const {
    // Only between rows (a drop onto a row comes with that row as parent), and
    // only this table's rows.
    return !parent.isValid() && row >= 0 && row <= rowCount() && sourceRowOf(data).has_value();
}

bool FavorContractTableModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                           const QModelIndex& parent) {
    // Checked again so that the dereference below has a value even if the caller did not ask
    // first.
    if (!canDropMimeData(data, action, row, column, parent)) return false;
    return m_owner->acceptDrop(*sourceRowOf(data), row);
}

void FavorContractTableModel::reset() {
    // Nothing changes between the two calls because the rows live in the owner; the pair tells
    // attached views to discard what they hold and ask again.
    beginResetModel();
    endResetModel();
}

}  // namespace kq
