#pragma once

#include "features/moneyflow/core/CapitalFlowIZLogic.h"
#include "features/moneyflow/core/MoneyFlowCell.h"
#include "features/moneyflow/core/MoneyFlowColumn.h"
#include "features/moneyflow/core/RankingPages.h"
#include "features/moneyflow/core/StockMFList.h"

#include <functional>
#include <string>
#include <vector>

namespace kq {

// The stock money-flow ranking behind its table: the watchlist's stocks (segMentType 0) or all Hong Kong
// stocks (1), sorted by the server, loaded in pages of 20 that chain until numberOfCell rows have arrived
// and go on one page per end-of-list check. One logic object serves the table, so a new page or order
// cancels the page in flight; the pages keep out what still arrives of an earlier order.
class StockMFRanking {
public:
    static constexpr int kDefaultSortID = 102;
    static constexpr int kDefaultNumberOfCell = 30;
    static constexpr int kDefaultPageNmuber = 20;
    static constexpr std::string_view kDefaultSortColumn = "column4";
    static constexpr std::string_view kAllHongKong = "E";
    static constexpr long kSegmentWatchlist = 0;
    static constexpr long kSegmentAll = 1;

    using Codes = std::function<std::vector<std::string>()>;
    using InWatchlist = std::function<bool(const std::string& code)>;

    StockMFRanking();
    ~StockMFRanking();
    StockMFRanking(const StockMFRanking&) = delete;
    StockMFRanking& operator=(const StockMFRanking&) = delete;

    static const std::vector<MoneyFlowColumn>& columns();

    long segMentType() const { return m_segMentType; }
    void setSegMentType(long value) { m_segMentType = value; }
    int numberOfCell() const { return m_pages.numberOfCell(); }
    void setNumberOfCell(int value) { m_pages.setNumberOfCell(value); }
    void setPageNmuber(int value) { m_pages.setPageNmuber(value); }
    // The watchlist's codes in its order, read again for every request.
    void setWatchlistCodes(Codes codes) { m_watchlistCodes = std::move(codes); }
    void setInWatchlist(InWatchlist test) { m_inWatchlist = std::move(test); }
    // Called after the rows changed (a page appended, a reset).
    void setRowsChanged(std::function<void()> changed) { m_rowsChanged = std::move(changed); }
    // Called after a refresh put fresh figures into `count` rows from `first`; the number of rows stays.
    void setRowsRefreshed(std::function<void(int first, int count)> refreshed) {
        m_rowsRefreshed = std::move(refreshed);
    }

    int sortID() const { return m_sortID; }
    bool isASC() const { return m_isASC; }
    const RankingPages<StockMFList>& pages() const { return m_pages; }
    const std::vector<StockMFList>& rows() const { return m_pages.rows(); }
    const std::string& codeString() const { return m_codeString; }

    void requestASnapshotData() { requestData(); }
    // The page at startIndex, unless the end is reached or that page is on its way.
    void requestData();
    // Asks again for the `count` rows from `first` (the rows in view), a page at a time, and puts the
    // answers in their places, so that the figures shown keep up with the day. While a refresh is on its way
    // no other is asked for: it lands first, however slow its answer. It never touches the paging, and a sort
    // change drops it.
    void refreshRows(int first, int count);
    bool refreshing() const { return m_refreshing; }
    // A header click on a sortable column: reset and ask for the first page in that order.
    void sortWithTableColumnIdentifier(std::string_view identifier, bool asc);
    void clean();

    // What a page's reply does once it has arrived for `start` of `generation`: taken, or dropped when it
    // belongs to an earlier order or repeats rows.
    void pageArrived(uint64_t generation, int start, const std::shared_ptr<ResponseStockMF>& reply);

    MoneyFlowCell cell(std::string_view identifier, size_t row) const;
    // The cell of `identifier` for the row at `row`.
    static MoneyFlowCell cellOf(const StockMFList& r, size_t row, std::string_view identifier,
                                const InWatchlist& inWatchlist);

private:
    int m_sortID = kDefaultSortID;
    bool m_isASC = false;
    long m_segMentType = kSegmentWatchlist;
    std::string m_codeString;
    RankingPages<StockMFList> m_pages{kDefaultNumberOfCell, kDefaultPageNmuber};
    Codes m_watchlistCodes;
    InWatchlist m_inWatchlist;
    std::function<void()> m_rowsChanged;
    std::function<void(int, int)> m_rowsRefreshed;
    void refreshFrom(uint64_t generation, int start, int end);

    // Cancelled when the ranking goes, so that no callback reaches it afterwards.
    CapitalFlowIZLogic m_logic;
    // The refresh of the rows in view runs beside the paging: neither cancels the other.
    CapitalFlowIZLogic m_refreshLogic;
    bool m_refreshing = false;  // a refresh of the rows in view is on its way
};

}  // namespace kq
