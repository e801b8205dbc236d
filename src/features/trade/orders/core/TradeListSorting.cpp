/*
 * Orders the rows of the trade lists by a clicked column. A table maps a column id and a list kind
 * to a way of comparing and the record field to read; comparing two records and sorting a whole
 * list both look the key up there, so they agree on it. The sort state remembers the clicked
 * column and the directions: a click changes only that state, and the rows move when sortRows
 * hands it to the sort. A column without a key leaves the rows as they stand.
 */
#include "features/trade/orders/core/TradeListSorting.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "features/trade/orders/core/TradeListCells.h"

namespace kq {

namespace {

using Key = TradeListSorting::Key;

// Which field a key reads.
enum class Field : uint8_t {
    None,
    OrderStatus,
    OrderSide,
    StockCode,
    FullCode,
    MarketCode,
    FilledQuantity,
    OrderQuantity,
    OrderPrice,
    FilledPrice,
    TradeType,
    OrderTime,
    OrderDateTime,
    OrderId,
    StopLoss,
    FillTime,
};

// The default pair, None with None, means that a list does not sort by the column; a failed lookup
// gives the same pair.
struct SortKey {
    Key key = Key::None;
    Field field = Field::None;
};

using SortRow =
    std::array<SortKey, kTradeListKindCount>;  // today's orders, today's trades, fills, history ×2

constexpr SortKey number(Field field) {
    return {Key::Number, field};
}
constexpr SortKey plain(Field field) {
    return {Key::PlainText, field};
}
constexpr SortKey localized(Field field) {
    return {Key::LocalizedText, field};
}
constexpr SortKey kNone{};

// Each row is indexed by the number of a TradeListKind, so its entries must keep the enum's order.
// A trailing entry left out would compile and read as None. The key may differ by list: "code"
// compares the full code as localized text in today's orders, but the stock code as a number in
// today's trades.
const std::map<std::string, SortRow, std::less<>>& keyTable() {
    using enum Field;
    // Built on the first call and shared afterwards; std::less<> lets find take a string_view
    // without building a std::string.
    static const std::map<std::string, SortRow, std::less<>> table{
        {"zt", {number(OrderStatus), number(OrderStatus), kNone, number(OrderStatus), number(OrderStatus)}},
        {"cz", {number(OrderSide), number(OrderSide), kNone, number(OrderSide), number(OrderSide)}},
        {"code", {localized(FullCode), number(StockCode), kNone, number(StockCode), number(StockCode)}},
        {"market",
         {localized(MarketCode), localized(MarketCode), kNone, localized(MarketCode), localized(MarketCode)}},
        {"ycj", {number(FilledQuantity), number(FilledQuantity), kNone, number(FilledQuantity), kNone}},
        {"wtsl", {number(OrderQuantity), number(OrderQuantity), kNone, number(OrderQuantity), kNone}},
        {"wtjg", {number(OrderPrice), number(OrderPrice), kNone, number(OrderPrice), kNone}},
        {"sjjg", {kNone, number(FilledPrice), kNone, kNone, number(FilledPrice)}},
        {"cjsl", {kNone, kNone, kNone, kNone, number(FilledQuantity)}},
        {"jylx", {number(TradeType), number(TradeType), kNone, number(TradeType), number(TradeType)}},
        // History trades sort their order time like the other lists, by date and time.
        {"wtsj", {plain(OrderTime), plain(OrderDateTime), kNone, plain(OrderDateTime), plain(OrderDateTime)}},
        {"wtbh", {plain(OrderId), number(OrderId), kNone, plain(OrderId), number(OrderId)}},
        {"stoploss", {number(StopLoss), number(StopLoss), kNone, kNone, kNone}},
        {"cjsj", {kNone, kNone, plain(FillTime), kNone, kNone}},
    };
    return table;
}

// The array index is not checked, so the kind must be one of the real list kinds.
SortKey keyFor(TradeListKind kind, std::string_view column) {
    const auto& table = keyTable();
    const auto row = table.find(column);
    return row == table.end() ? kNone : row->second[static_cast<size_t>(kind)];
}

// An empty result means that the record lacks the field; text keys then read it as "", while
// number keys hand the empty optional to numberOf.
std::optional<std::string> fieldOf(Field field, const TradeStuctData& record) {
    switch (field) {
    case Field::None:
        return std::nullopt;
    case Field::OrderStatus:
        return record.order_status();
    case Field::OrderSide:
        return record.order_side();
    case Field::StockCode:
        return record.stock_code();
    case Field::FullCode:
        return record.stockCode();
    case Field::MarketCode:
        return record.market_code();
    case Field::FilledQuantity:
        return record.filled_qty();
    case Field::OrderQuantity:
        return record.order_qty();
    case Field::OrderPrice:
        return record.order_price();
    case Field::FilledPrice:
        return record.filled_price();
    case Field::TradeType:
        return record.trade_type();
    case Field::OrderTime:
        return record.order_time();
    case Field::OrderDateTime:
        // This case gives a text even when both parts are missing. The date stands first so that
        // byte order compares days before times, and a missing date leaves a leading space, which
        // sorts below any digit.
        return record.order_date().value_or("") + " " + record.order_time().value_or("");
    case Field::OrderId:
        return record.order_id();
    case Field::StopLoss:
        return record.stopLoss_price();
    case Field::FillTime:
        return record.filled_time();
    }
    return std::nullopt;
}

int sign(auto a, auto b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

Key TradeListSorting::keyOf(TradeListKind kind, std::string_view column) {
    return keyFor(kind, column).key;
}

// Walks both texts together, a digit run or a single character at a time, and stops at the first
// difference. For "a10" and "a9" the letters match, then the runs "10" and "9" differ in length,
// so the result is 1. "A01" and "a1" compare as 0.
int TradeListSorting::localizedStandardCompare(std::string_view a, std::string_view b) {
    size_t i = 0;
    size_t j = 0;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    while (i < a.size() && j < b.size()) {
        if (digit(a[i]) && digit(b[j])) {
            size_t ei = i;
            size_t ej = j;
            while (ei < a.size() && digit(a[ei]))
                ++ei;
            while (ej < b.size() && digit(b[ej]))
                ++ej;
            std::string_view da = a.substr(i, ei - i);
            std::string_view db = b.substr(j, ej - j);
            // One digit is kept, so "000" becomes "0" and still equals "0".
            while (da.size() > 1 && da.front() == '0')
                da.remove_prefix(1);
            while (db.size() > 1 && db.front() == '0')
                db.remove_prefix(1);
            // Without leading zeros the longer run is the larger number, and runs of equal length
            // compare as text just as they do by value. Nothing is converted, so a run of any
            // length cannot overflow.
            if (const int c = sign(da.size(), db.size()); c != 0) return c;
            if (const int c = sign(da, db); c != 0) return c;
            i = ei;
            j = ej;
            continue;
        }
        // std::tolower is undefined for a negative char, which bytes outside ASCII can be, hence
        // the cast on the way in.
        const auto lower = [](char c) {
            return static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
        };
        if (const int c = sign(lower(a[i]), lower(b[j])); c != 0) return c;
        ++i;
        ++j;
    }
    // At least one text is used up here, so the one with characters left comes after: "abc"
    // against "abc1" gives sign(0, 1), which is -1.
    return sign(a.size() - i, b.size() - j);
}

int TradeListSorting::compare(TradeListKind kind, std::string_view column, const TradeStuctData& a,
                              const TradeStuctData& b) {
    const SortKey key = keyFor(kind, column);
    switch (key.key) {
    case Key::None:
        return 0;
    case Key::Number:
        return sign(TradeListCells::numberOf(fieldOf(key.field, a)),
                    TradeListCells::numberOf(fieldOf(key.field, b)));
    case Key::PlainText:
        return sign(fieldOf(key.field, a).value_or(""), fieldOf(key.field, b).value_or(""));
    case Key::LocalizedText:
        return localizedStandardCompare(fieldOf(key.field, a).value_or(""),
                                        fieldOf(key.field, b).value_or(""));
    }
    return 0;
}

// Works in three passes: reads the keys into a side vector, sorts that, then moves the rows back
// into the same slots. Its switch over the key kinds must stay in step with the one in compare.
void TradeListSorting::sort(TradeListKind kind, std::string_view column, bool ascending,
                            TradeRecords& records) {
    const SortKey key = keyFor(kind, column);
    if (key.key == Key::None) {
        return;
    }
    // Each row's key read once, not twice a comparison: a list of 10,000 orders makes about 130,000 of them.
    struct Keyed {
        float number = 0;
        std::string text;
        std::shared_ptr<TradeStuctData> row;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(records.size());
    for (auto& record : records) {
        Keyed entry;
        if (record) {
            if (key.key == Key::Number) {
                entry.number = TradeListCells::numberOf(fieldOf(key.field, *record));
            } else {
                entry.text = fieldOf(key.field, *record).value_or("");
            }
        }
        // The row is moved out, so the slot in records stays null until the last loop refills it.
        entry.row = std::move(record);
        keyed.push_back(std::move(entry));
    }
    const auto order = [&](const Keyed& a, const Keyed& b) {
        switch (key.key) {
        case Key::Number:
            return sign(a.number, b.number);
        case Key::PlainText:
            return sign(a.text, b.text);
        case Key::LocalizedText:
            return localizedStandardCompare(a.text, b.text);
        case Key::None:
            break;
        }
        return 0;
    };
    std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        // Null rows go first in both directions, and two nulls count as equal, which the sort
        // needs for a consistent order.
        if (!a.row || !b.row) {
            return !a.row && b.row;
        }
        const int compared = order(a, b);
        // Descending tests for > 0 rather than negating the ascending test, so equal rows are
        // never "before" each other. Prices 10, 12, 10 sorted descending give the rows 1, 0, 2.
        return ascending ? compared < 0 : compared > 0;
    });
    for (size_t index = 0; index < keyed.size(); ++index) {
        records[index] = std::move(keyed[index].row);
    }
}

bool TradeListSortState::columnFlag(std::string_view column) const {
    const auto it = m_columnFlags.find(column);
    return it == m_columnFlags.end() || it->second;
}

// The fills list flips its single column at each click and stores the new direction. The other
// lists tell a repeated click from a change of column through m_columName, which the fills never
// set.
bool TradeListSortState::clickColumn(std::string_view column) {
    if (!TradeListColumns::isSortable(column)) {
        return false;
    }
    const std::string id(column);
    if (m_kind == TradeListKind::OrderFills) {
        if (column != TradeListColumns::kFillTime) {
            return false;
        }
        m_sortID = id;
        m_isASC = !columnFlag(column);
        m_columnFlags[id] = m_isASC;
        m_arrowColumn = id;
        return true;
    }
    if (m_kind == TradeListKind::TodayOrders) {
        m_sortID = id;
    }
    if (m_columName == id) {
        // Stores the direction from before the flip, the opposite of the one now shown. The
        // negation below therefore brings a column back as it was left: clicked twice it shows
        // ascending and stores false, and a later return reads !false, ascending again.
        m_columnFlags[id] = m_isASC;
        m_isASC = !m_isASC;
    } else {
        m_isASC = !columnFlag(column);
    }
    m_arrowColumn = id;
    m_columName = id;
    return true;
}

// A list with no column clicked yet keeps its rows in the order given.
void TradeListSortState::sortRows(TradeRecords& rows) const {
    switch (m_kind) {
    case TradeListKind::TodayOrders:
    case TradeListKind::OrderFills:
        if (!m_sortID.empty()) {
            TradeListSorting::sort(m_kind, m_sortID, m_isASC, rows);
        }
        return;
    default:
        if (m_columName) {
            TradeListSorting::sort(m_kind, *m_columName, m_isASC, rows);
        }
        return;
    }
}

}  // namespace kq
