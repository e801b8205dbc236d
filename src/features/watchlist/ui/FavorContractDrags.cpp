/*
 * Packs dragged watchlist rows into a small JSON payload and, on a drop, turns that payload back
 * into a source row for the table view to move. mimeData() writes this object's identity into the
 * payload, sourceRowOf() reads the payload back against the same identity, and the two drop
 * methods build on that answer. The owner supplies the row count, decides whether a drag may start
 * and handles the move.
 */
#include "features/watchlist/ui/FavorContractDrags.h"

#include "features/watchlist/core/FavorDragPayload.h"
#include "features/watchlist/core/JZVFavorContractModel.h"
#include "features/watchlist/ui/JZVFavorContractTableView.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>

#include <atomic>
#include <memory>
#include <string_view>

namespace kq {

namespace {
// The atomic increment gives each FavorContractDrags its own number for the life of the process.
std::atomic<uint64_t> g_nextIdentity{1};
}  // namespace

FavorContractDrags::FavorContractDrags(JZVFavorContractTableView* owner)
    : m_owner(owner), m_identity(g_nextIdentity++) {}

QMimeData* FavorContractDrags::mimeData(const std::vector<int>& rows) const {
    if (rows.empty() || !m_owner->canStartDrag()) return nullptr;
    QJsonArray shown;
    int first = -1;
    for (const int row : rows) {
        shown.append(row);
        // Rows may come in any order: 7, 3, 5 ends with 3, and -1 means none seen yet.
        if (first < 0 || row < first) first = row;
    }
    QJsonObject payload;
    // Sent as text, since a double cannot hold every 64-bit value exactly.
    payload["table"] = QString::number(m_identity);
    payload["rowIndexs"] = shown;
    payload["firstRow"] = first;
    if (auto* delegate = m_owner->delegate()) {
        payload["stockCode"] = QString::fromStdString(delegate->draggingInfoForIndex(first));
    }
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(JZVFavorContractTableView::kDragMimeType),
                  QJsonDocument(payload).toJson(QJsonDocument::Compact));
    return data.release();  // the drag takes it
}

std::optional<int64_t> FavorContractDrags::sourceRowOf(const QMimeData* data) const {
    if (!data) return std::nullopt;
    const QByteArray bytes = data->data(QString::fromLatin1(JZVFavorContractTableView::kDragMimeType));
    if (bytes.isEmpty()) return std::nullopt;
    return FavorDragPayload::sourceRow(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
                                       m_identity);
}

bool FavorContractDrags::canDropMimeData(const QMimeData* data, int64_t row) const {
    const int64_t count = static_cast<int64_t>(m_owner->dataSoruce().size());
    return row >= 0 && row <= count && sourceRowOf(data).has_value();
}

bool FavorContractDrags::dropMimeData(const QMimeData* data, int64_t row) {
    if (!canDropMimeData(data, row)) return false;
    // The check above has already found a source row, so the optional holds a value here.
    return m_owner->acceptDrop(*sourceRowOf(data), row);
}

}  // namespace kq
