#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "features/trade/orders/core/TradeListColumns.h"
#include "trade/messages/TradeStuctData.h"

namespace kq {

// The sort keys of the lists, one table: per column the key each list compares by. Every comparator is a
// strict weak ordering (a text that is no number reads 0, never NaN) and the sorts are stable, so rows that
// compare the same keep the order of the reply.
class TradeListSorting {
public:
    TradeListSorting() = delete;

    enum class Key : uint8_t {
        None,           // every pair compares the same
        Number,         // the field read as a number
        PlainText,      // literal byte order
        LocalizedText,  // file-name order: case ignored, digit runs by their value
    };

    // The key kind of a column in a list.
    static Key keyOf(TradeListKind kind, std::string_view column);
    // -1, 0 or 1 for a before, same as, after b, ascending.
    static int compare(TradeListKind kind, std::string_view column, const TradeStuctData& a,
                       const TradeStuctData& b);
    static void sort(TradeListKind kind, std::string_view column, bool ascending, TradeRecords& records);
    // File-name order of two texts.
    static int localizedStandardCompare(std::string_view a, std::string_view b);
};

// The sort state of one list, kept for the list's life: the last sorted column, the direction and each
// column's own memory of its last direction (a column never sorted starts descending).
class TradeListSortState {
public:
    explicit TradeListSortState(TradeListKind kind) : m_kind(kind) {}

    // A click on a column's header: false (nothing changes) for a column that never sorts, and in the fills
    // list for every column but the fill time.
    bool clickColumn(std::string_view column);
    // Sorts the rows as the state says: today's orders by m_sortID (nothing while it is empty), the fills by
    // fill time while m_sortID is "cjsj", the other lists by the last clicked column.
    void sortRows(TradeRecords& rows) const;

    const std::optional<std::string>& columName() const { return m_columName; }
    // The column the header arrow stands on, and its direction.
    const std::optional<std::string>& arrowColumn() const { return m_arrowColumn; }
    bool isASC() const { return m_isASC; }
    const std::string& sortID() const { return m_sortID; }
    TradeListKind kind() const { return m_kind; }

private:
    bool columnFlag(std::string_view column) const;

    TradeListKind m_kind;
    std::optional<std::string> m_columName;
    std::optional<std::string> m_arrowColumn;
    bool m_isASC = false;
    std::string m_sortID;
    std::map<std::string, bool, std::less<>> m_columnFlags;  // absent: YES
};

}  // namespace kq
