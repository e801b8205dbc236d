#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class QMimeData;

namespace kq {

class JZVFavorContractTableView;

// The watchlist table's drags: they carry the first dragged row under a type of our own, and land only
// between rows of the same table.
class FavorContractDrags {
public:
    explicit FavorContractDrags(JZVFavorContractTableView* owner);

    // Null when no drag may start (no rows, or the list is sorted); the caller takes it.
    QMimeData* mimeData(const std::vector<int>& rows) const;
    // `row`: the drop lands before it (0 to the count); -1, outside the rows, lands nowhere.
    bool canDropMimeData(const QMimeData* data, int64_t row) const;
    bool dropMimeData(const QMimeData* data, int64_t row);

private:
    // The first dragged row, when the drag came from this very table.
    std::optional<int64_t> sourceRowOf(const QMimeData* data) const;

    JZVFavorContractTableView* m_owner;
    // Tells this table's drags from every other table's, also one made later at
    // the same address.
    const uint64_t m_identity;
};

}  // namespace kq
