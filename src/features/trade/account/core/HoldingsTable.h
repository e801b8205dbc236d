#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "trade/messages/ResQueryFundingcurrency.h"
#include "trade/messages/TradeStuctData.h"

namespace kq {

// The holdings table's rows and their arithmetic: a holdings reply is merged into the rows in place, so a
// refresh keeps every row's live price and only new positions bring new records; quotes price the rows; the
// totals are summed in the rate table's base currency. Sorting keys are strict weak orders (a key that is no
// number sorts first) and equal keys keep their row order. Main thread only.
class HoldingsTable {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    struct MergeResult {
        bool fullRefresh = false;
        std::vector<size_t> redraw;  // rows to redraw when nothing moved
        size_t removed = 0;
        size_t inserted = 0;
    };
    struct Snapshot {
        std::string itemCode;  // the full market-data code
        float nominal = 0;
        float prvClose = 0;
    };
    // In the rate table's base currency, unrounded.
    struct Totals {
        Decimal market;
        Decimal profit;
        Decimal today;
    };
    // A row's currency from the quote cache when the back office gave none; empty when unknown.
    using QuoteCurrency = std::function<std::string(const std::string& fullCode)>;

    const TradeRecords& rows() const { return m_rows; }
    size_t size() const { return m_rows.size(); }
    void clear() { m_rows.clear(); }

    // The first row of the bare code; npos when none.
    size_t indexOfStockCode(std::string_view code) const;
    // Each row's full market-data code, in row order.
    std::vector<std::string> stockCodesOfHoldings() const;

    MergeResult ReLoadHoldData(const TradeRecords& records);

    // Prices the rows from a page snapshot; true when any row changed.
    bool LoadHoldViewStock(const std::vector<Snapshot>& snapshots);
    // Prices one row from a push: `zeroTestOnQuote` takes the quote's two prices for today's profit's zero
    // test (the float and share pushes), else the row's updated ones. The row, or npos.
    size_t applyQuote(const std::string& fullCode, float nominal, float prevClose, bool zeroTestOnQuote);

    Totals CalculateMarketvalue(const std::optional<ResQueryFundingcurrency::RateMap>& rates,
                                const QuoteCurrency& quoteCurrency = {}) const;

    // Sorting (column identifiers of the holdings columns). A click on a sortable column sets it as the sort
    // column and chooses the direction; false for the name column, which does not sort.
    bool clickColumn(const std::string& identifier);
    const std::string& sortID() const { return m_sortID; }
    bool isAscending() const { return m_isASC; }
    void sortTableViewList();

private:
    static void price(TradeStuctData& row, float nominal, float prevClose, bool zeroTestOnQuote);

    TradeRecords m_rows;
    std::string m_sortID;
    std::string m_columName;
    bool m_isASC = false;
    // Per column: the direction memory (the column's "editable" flag; columns start editable).
    std::vector<std::pair<std::string, bool>> m_columnFlags;
};

}  // namespace kq
