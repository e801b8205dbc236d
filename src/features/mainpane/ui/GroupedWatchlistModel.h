#pragma once

#include "features/mainpane/core/GroupedWatchlistSource.h"

#include <QAbstractTableModel>
#include <QMimeData>
#include <QStringList>

namespace kq {

// The grouped watchlist's shown rows as its table reads them, one column. Security rows drag (while the list
// shows in the stored order) and drop between rows; what a drag carries is the dragged rows and the first
// one's code as plain text, so text dragged in from elsewhere is refused.
class GroupedWatchlistModel : public QAbstractTableModel {
public:
    static constexpr const char* kMimeType = "text/plain";

    explicit GroupedWatchlistModel(GroupedWatchlistSource& source) : m_source(source) {}

    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override { return {kMimeType}; }
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

    void reset();
    void rowChanged(int row);

private:
    std::optional<GroupedWatchlistSource::DragPayload> payloadOf(const QMimeData* data) const;

    GroupedWatchlistSource& m_source;
};

}  // namespace kq
