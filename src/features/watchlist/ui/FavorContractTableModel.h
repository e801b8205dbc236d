#pragma once

#include <QAbstractTableModel>

#include <cstdint>
#include <optional>

namespace kq {

class JZVFavorContractTableView;

// The inner table's model over the watchlist table view's rows: one column, and
// drags that carry the first dragged row under a type of our own, dropped only
// between rows of the same table.
class FavorContractTableModel : public QAbstractTableModel {
public:
    explicit FavorContractTableModel(JZVFavorContractTableView* owner);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

    void reset();

private:
    // The first dragged row, when the drag came from this very table.
    std::optional<int64_t> sourceRowOf(const QMimeData* data) const;

    JZVFavorContractTableView* m_owner;
    // Tells this table's drags from every other table's, also one made later at
    // the same address.
    const uint64_t m_identity;
};

}  // namespace kq
