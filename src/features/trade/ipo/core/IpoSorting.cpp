/*
 * Orders the rows of the IPO tables by a clicked column. click works out the direction and
 * remembers it per column; sort is static and takes that direction as an argument, so the caller
 * passes on click's result. sort maps the column name to a getter and a kind of comparison, then
 * reorders the shared pointers without touching the records.
 */
#include "features/trade/ipo/core/IpoSorting.h"

#include "features/trade/orders/core/TradeListCells.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace kq {

namespace {

enum class KeyKind { Number, Text, Date };

// Pairs the way to compare with a pointer to the TradeStuctData getter that supplies the text, so
// one sort routine serves every column.
struct IpoSortKey {
    KeyKind kind;
    const std::optional<std::string>& (TradeStuctData::*field)() const;
};

// The first five columns are common to both tables; the rest depend on `applications`. "wtsl", for
// instance, has a key for offers but none for applications, where sort then changes nothing.
std::optional<IpoSortKey> ipoSortKey(std::string_view column, bool applications) {
    using K = KeyKind;
    using T = TradeStuctData;
    if (column == "code") return IpoSortKey{K::Number, &T::stock_code};
    if (column == "name") return IpoSortKey{K::Text, &T::stock_name};
    if (column == "zt") return IpoSortKey{K::Number, &T::order_status};
    if (column == "iporzzs") return IpoSortKey{K::Number, &T::loanamount};
    if (column == "iposglb") return IpoSortKey{K::Number, &T::loan_ratio};
    if (applications) {
        if (column == "iposgbh") return IpoSortKey{K::Number, &T::order_id};
        if (column == "iposggs") return IpoSortKey{K::Number, &T::order_qty};
        if (column == "trademoney") return IpoSortKey{K::Number, &T::order_amount};
        if (column == "ipomrrzbl") return IpoSortKey{K::Number, &T::loan_ratio};
        if (column == "ipolzsxf") return IpoSortKey{K::Number, &T::applyfee};
        if (column == "iposgrq") return IpoSortKey{K::Date, &T::apply_time};
        if (column == "ipohjkx") return IpoSortKey{K::Number, &T::total_payment};
        return std::nullopt;
    }
    if (column == "wtsl") return IpoSortKey{K::Number, &T::order_qty};
    if (column == "ipozgjg") return IpoSortKey{K::Number, &T::offerprice};
    if (column == "iposgrqstart") return IpoSortKey{K::Date, &T::starttime};
    if (column == "ipojyrq") return IpoSortKey{K::Date, &T::tradedate};
    if (column == "iposgzhqx") return IpoSortKey{K::Date, &T::stoptime};
    if (column == "ipozhrzsq") return IpoSortKey{K::Date, &T::loanstoptime};
    if (column == "ipoonallotdate") return IpoSortKey{K::Date, &T::trade_date};
    if (column == "iporefunddate") return IpoSortKey{K::Date, &T::refund_date};
    if (column == "ipoonlinedate") return IpoSortKey{K::Date, &T::apply_time};
    return std::nullopt;
}

// A date's number: every "-", ":" and blank removed; a "/" stays, so the number stops there.
float ipoDateNumber(const std::optional<std::string>& text) {
    // A missing date counts as 0 and so comes before real dates when ascending. A present one,
    // such as "2024-01-05", is handed on as "20240105".
    if (!text) return 0;
    std::string kept;
    for (const char c : *text) {
        if (c != '-' && c != ':' && c != ' ') kept.push_back(c);
    }
    return TradeListCells::numberOf(kept);
}

}  // namespace

bool IpoSorting::click(const std::string& column) {
    if (column == m_column) {
        // Stores the direction before the turn, which is the opposite of the one now shown. First
        // click: descending, nothing stored. Second click: false is stored and the column turns
        // ascending. On a later return, the stored false is negated to ascending again.
        m_editable[column] = m_ascending;
        m_ascending = !m_ascending;
    } else {
        const auto it = m_editable.find(column);
        m_ascending = !(it == m_editable.end() ? true : it->second);
    }
    m_column = column;
    return m_ascending;
}

// Rows must not hold null pointers, as both branches dereference them.
void IpoSorting::sort(Rows& rows, std::string_view column, bool applications, bool ascending) {
    const auto key = ipoSortKey(column, applications);
    if (!key) return;
    const auto field = key->field;
    switch (key->kind) {
    case KeyKind::Number:
    case KeyKind::Date: {
        const bool date = key->kind == KeyKind::Date;
        // The texts are parsed once per row here rather than again in each comparison.
        std::vector<std::pair<float, std::shared_ptr<TradeStuctData>>> keyed;
        keyed.reserve(rows.size());
        for (auto& row : rows) {
            const auto& text = ((*row).*field)();
            keyed.emplace_back(date ? ipoDateNumber(text) : TradeListCells::numberOf(text), row);
        }
        // Descending swaps the operands instead of reversing the result, so rows with equal keys
        // keep their previous order in both directions.
        std::stable_sort(keyed.begin(), keyed.end(), [ascending](const auto& a, const auto& b) {
            return ascending ? a.first < b.first : b.first < a.first;
        });
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i] = std::move(keyed[i].second);
        break;
    }
    case KeyKind::Text:
        std::stable_sort(rows.begin(), rows.end(), [field, ascending](const auto& a, const auto& b) {
            // value_or returns a temporary; binding it to a const reference keeps it alive until
            // the comparison ends. The comparison goes by character codes, not by a language's
            // collation.
            const std::string& x = ((*a).*field)().value_or("");
            const std::string& y = ((*b).*field)().value_or("");
            return ascending ? x < y : y < x;
        });
        break;
    }
}

}  // namespace kq
