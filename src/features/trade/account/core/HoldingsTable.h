#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "trade/messages/ResQueryFundingcurrency.h"
#include "trade/messages/TradeStuctData.h"

namespace kq {

// The holdings table's rows and their arithmetic: a holdings reply is merged into the rows in place, so a
// refresh keeps every row's live price and only new positions bring new records; quotes price the rows; the
// totals are summed in the rate table's base currency. A push reprices one row, so the totals are kept and
// changed by that row's difference; anything else that touches the rows (a merge, a snapshot page, a sort,
// other rates) sums them afresh. Sorting keys are strict weak orders (a key that is no number sorts first)
// and equal keys keep their row order. Main thread only.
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
    void clear() {
        m_rows.clear();
        forgetTotals();
    }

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

    // The totals summed afresh over every row.
    Totals CalculateMarketvalue(const std::optional<ResQueryFundingcurrency::RateMap>& rates,
                                const QuoteCurrency& quoteCurrency = {}) const;
    // The same totals, kept: only the rows repriced by pushes since the last call are summed again (their
    // currency looked up again too). Equal to CalculateMarketvalue() with the same rates and currencies.
    const Totals& totals(const std::optional<ResQueryFundingcurrency::RateMap>& rates,
                         const QuoteCurrency& quoteCurrency = {});

    // Sorting (column identifiers of the holdings columns). A click on a sortable column sets it as the sort
    // column and chooses the direction; false for the name column, which does not sort.
    bool clickColumn(const std::string& identifier);
    const std::string& sortID() const { return m_sortID; }
    bool isAscending() const { return m_isASC; }
    void sortTableViewList();

private:
    // A row's quantity and average price as read from their texts, read again only when a text changes (a
    // reply merged in, or the record changed by its owner), and its price and previous close as decimals,
    // made again only when they move: a push reads none of them from text.
    struct RowFigures {
        bool read = false;
        std::optional<std::string> qtyText;
        std::optional<std::string> averageText;
        Decimal qty;
        Decimal wholeShares;
        Decimal average;
        bool priced = false;
        uint32_t priceBits = 0;
        Decimal price;
        bool closed = false;
        uint32_t prevCloseBits = 0;
        Decimal prevClose;
    };
    RowFigures& figuresOf(size_t index);
    const Decimal& priceOf(size_t index);
    const Decimal& prevCloseOf(size_t index);
    // The row's profit and today's profit at its current prices; today's is zero unless `todayPriced`.
    void setProfits(size_t index, bool todayPriced);
    void price(size_t index, float nominal, float prevClose, bool zeroTestOnQuote);
    static Totals shareOf(const TradeStuctData& row,
                          const std::optional<ResQueryFundingcurrency::RateMap>& rates,
                          const QuoteCurrency& quoteCurrency);
    // Forgets what is kept over the rows' order: the totals, the rows' figures and the row of each code.
    void forgetTotals();
    // The rate of a currency from the rates the kept totals were made with, read once.
    const Decimal& keptRateOf(const std::optional<ResQueryFundingcurrency::RateMap>& rates,
                              const std::string& currency);
    void sumAfresh(const std::optional<ResQueryFundingcurrency::RateMap>& rates,
                   const QuoteCurrency& quoteCurrency);
    Totals keptShareOf(size_t index, const std::optional<ResQueryFundingcurrency::RateMap>& rates,
                       const QuoteCurrency& quoteCurrency);

    TradeRecords m_rows;
    // Each row's figures in row order, made as rows are first priced after the rows moved.
    std::vector<RowFigures> m_figures;
    // The kept totals: each row's share in row order, the rates they were made with (each currency's read
    // once), and the rows repriced since (a row once, in push order).
    bool m_totalsKept = false;
    Totals m_totals;
    std::vector<Totals> m_shares;
    std::vector<std::pair<std::string, Decimal>> m_rateOfCurrency;
    std::optional<ResQueryFundingcurrency::RateMap> m_totalsRates;
    std::vector<size_t> m_repriced;
    // The first row of each bare code, made on the first look-up after the rows moved.
    mutable std::unordered_map<std::string, size_t> m_rowOfCode;
    mutable bool m_rowOfCodeKept = false;
    std::string m_sortID;
    std::string m_columName;
    bool m_isASC = false;
    // Per column: the direction memory (the column's "editable" flag; columns start editable).
    std::vector<std::pair<std::string, bool>> m_columnFlags;
};

}  // namespace kq
