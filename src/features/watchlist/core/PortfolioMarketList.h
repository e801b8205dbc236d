#pragma once

#include "marketdata/port/KQSubscription.h"
#include "marketdata/quotes/QuoteListEngine.h"
#include "marketdata/quotes/QuoteRowFeed.h"
#include "marketdata/quotes/QuoteRowRange.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class AppUser;
class JZVFavorContractService;
class MarketDataPort;
class SnapShotInternet;
class VEZQueryPageSnapShotRequest;
class VEZQueryPageSnapShotResponse;
struct QuoteUpdate;

// What the watchlist market tab's data asks of the table that shows it.
class PortfolioMarketListView {
public:
    static constexpr int64_t kNotFound = QuoteRowRange::kNotFound;
    using RowRange = QuoteRowRange;

    virtual ~PortfolioMarketListView() = default;
    // The rows in the table's visible rectangle; length 0 when none is.
    virtual RowRange visibleRows() const = 0;
    virtual void reloadData() = 0;
    virtual void reloadRows(int64_t first, int64_t count) = 0;
    virtual void scrollRowToVisible(int64_t row) = 0;
    // -1 when no row is selected.
    virtual int64_t selectedRow() const = 0;
    virtual void selectRow(int64_t row) = 0;
    // Announces the row's security a moment later.
    virtual void delaySelectedWithRow(int64_t row) = 0;
    // A live scroll is in progress: rows are not redrawn.
    virtual bool isScrolling() const { return false; }
    // The height of the main window's frame; 0 without one.
    virtual double mainWindowHeight() const = 0;
    // The multi-column grid is on screen.
    virtual bool isGridShown() const { return false; }
    // Hands the rows from the grid row on to the grid.
    virtual void changeToMultipleColumnsViewController() {}
    // The grid row moved: the page buttons follow it.
    virtual void selectedIndexDidChange() {}
    // The text of the quote-rights banner, by banner type.
    virtual void setRemindTextValue(int32_t /*type*/) {}
};

// The data of the watchlist market tab: the watchlist's codes of one market (all, Hong Kong, US, Shanghai
// and Shenzhen) as placeholder rows, filled a page at a time by the server, which also sorts them; push
// channels for the rows in view only, opened and closed by difference; pushes applied to single rows. The
// tab's screen owns it and forwards its table's events. Main thread only: the manager delivers replies and
// pushes there.
class PortfolioMarketList : public std::enable_shared_from_this<PortfolioMarketList> {
public:
    using Row = std::shared_ptr<SnapShotInternet>;
    using Rows = std::vector<Row>;
    using Codes = std::vector<std::string>;
    using RowRange = PortfolioMarketListView::RowRange;

    static constexpr int64_t kNotFound = PortfolioMarketListView::kNotFound;
    // The filter (m_cMarket).
    static constexpr uint8_t kMarketAll = 0;
    static constexpr uint8_t kMarketHongKong = 'E';
    static constexpr uint8_t kMarketUS = 'N';
    static constexpr uint8_t kMarketMainland = 255;
    // Market groups of a code.
    static constexpr int32_t kGroupMainland = 100;
    static constexpr int32_t kGroupHongKong = 101;
    static constexpr int32_t kGroupUS = 102;
    static constexpr int32_t kGroupOther = 103;
    // Filter titles, keys of the localized string table.
    static constexpr std::string_view kTitleAll = "全部";
    static constexpr std::string_view kTitleHongKong = "港股";
    static constexpr std::string_view kTitleUS = "美股";
    static constexpr std::string_view kTitleMainland = "沪深";
    // The page request: message 18017, answered by 18018; the list is named as a custom class.
    static constexpr int64_t kPageReqType = 3;
    static constexpr int16_t kClassification = 2;
    static constexpr std::string_view kClassName = "custom";
    static constexpr int32_t kChannelType = 8;
    // With no row in view a page takes the rows of 25 points below the main window's 100-point band.
    static constexpr double kWindowChrome = 100;
    static constexpr double kRowHeight = 25;
    static constexpr double kRefreshInterval = 10.0;
    static constexpr std::string_view kHongKongMarketCode = "EHSI";
    static constexpr std::string_view kUSMarketCode = "NAAPL";
    // The first three columns (row number, code, name) stay where they are.
    static constexpr int64_t kFixedColumns = 3;
    // The grid shows four rows, two by two, and pages by four.
    static constexpr int64_t kGridPageStep = 4;
    // The banner text that names the portfolio's first 20 Hong Kong stocks as the real-time ones.
    static constexpr int32_t kRemindWatchlistTwenty = 4;

    struct Environment {
        std::shared_ptr<MarketDataPort> port;
        // The watchlist's codes, top first.
        std::function<Codes()> contractsCode;
        // Fetches the server's copy of the watchlist; the completion says whether the list was replaced.
        std::function<void(std::function<void(bool refreshed)>)> downloadPortfolio;
        // The localized text of a title key.
        std::function<std::string(std::string_view key)> localized;
        std::function<bool(const std::string& code)> isOpenMarket;
        // The user sees US real-time quotes and accepted the US data terms.
        std::function<bool()> hasUSRealTime;
        // Removes codes from the watchlist through the facade; false when nothing changed.
        std::function<bool(const Codes& codes)> removeStocksFromPortfolio;
    };
    // The watchlist of `store` (the shell's), the rights of `user` (the signed-in one, which outlives the
    // list) and the string tables, over `port`. The list does not keep the store: once its owner lets it go,
    // the list has no codes.
    static Environment defaultEnvironment(std::shared_ptr<MarketDataPort> port,
                                          std::weak_ptr<JZVFavorContractService> store, const AppUser& user);

    static std::shared_ptr<PortfolioMarketList> create(Environment environment);
    explicit PortfolioMarketList(Environment environment);
    ~PortfolioMarketList();

    void setView(PortfolioMarketListView* view) { m_view = view; }

    static int32_t groupTypeForStockCode(std::string_view code);
    // The title of a filter; nothing for a value that is none.
    static std::optional<std::string_view> titleOfMarket(uint8_t market);
    // Whether a column may be dragged from one index to another (-1: no target chosen yet).
    static bool shouldReorderColumn(int64_t column, int64_t toColumn);

    // --- Life cycle
    void viewWillAppear();
    void viewWillDisappear();
    bool isShown() const { return m_shown; }

    // --- Rows of a filter
    // A choice of the filter bar: its title.
    void GetMarkSockInfor(const std::string& title);
    // Rebuilds for the current filter.
    void startRequest();
    void addStockToPortfolio() { startRequest(); }
    // A removal announced by the store: one code, or a list.
    void removeStockFromPortfolio(const std::optional<std::string>& code, const Codes& codes);
    void logoutAction();

    // --- Requests and replies
    void requestTestSnapshotData();
    void requestTestSnapshotDataWithRange(RowRange range);
    void onUpdateStockTimer();
    void onReceiveVEZQueryPageSnapShotResponse(const VEZQueryPageSnapShotResponse& response);
    bool acceptsReply(const VEZQueryPageSnapShotResponse& response) const;
    void LoadViewBlockStock(const Rows& snapShots, int64_t pageFirst);

    // --- Sorting
    // `sortID` is the server's sort field of the column, as the screen's columns have it; nothing keeps the
    // field in force.
    void tableViewDidClickTableColumn(const std::string& identifier, std::optional<int32_t> sortID);
    // The direction a column's next click resumes from; true for a column never sorted.
    bool columnAscendingMark(const std::string& identifier) const {
        return m_engine.columnAscendingMark(identifier);
    }

    // --- Channels and pushes
    void updateChannel();
    void closeAllChannel();
    Codes getVisibleCellsStockCode() const;
    // A push for a row with an open channel: its prices, or any of the order-book pushes, for which the row
    // takes the book the quote cache has merged from it.
    void onQuote(const QuoteUpdate& update);

    // --- Deleting from the context menu
    // The codes of the rows that have one, in row order; rows outside the list are skipped.
    Codes codesOfRows(const std::vector<int64_t>& rows) const;
    // Drops the rows and their codes from the table, then removes the codes from the watchlist.
    void deleteRows(const std::vector<int64_t>& rows);

    // --- The multi-column grid
    int64_t selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int64_t index);
    // The codes of the grid row and the three after it, as far as they exist and have one.
    Codes codesOfGridPage() const;
    // Moves the grid row four rows on (next) or back, within the rows.
    void flipPages(bool next);
    void prevButtonAction() { flipPages(false); }
    void nextButtonAction() { flipPages(true); }
    // A stock clicked in the grid: its row becomes the grid row and the table's selection.
    void returnNowSelectStockCode(const std::string& code);

    // --- State
    const Rows& rows() const { return m_dataSource; }
    int64_t indexOfStockCode(const std::string& code) const;
    const Codes& currBlockStock() const { return m_currBlockStock; }
    const Codes& subscribeItemCodes() const { return m_feed.channelCodes(); }
    const std::shared_ptr<VEZQueryPageSnapShotRequest>& request() const { return m_engine.pageRequest(); }
    uint8_t cMarket() const { return m_cMarket; }
    int32_t sortID() const { return m_sortID; }
    bool isASC() const { return m_engine.isASC(); }
    const std::string& columName() const { return m_engine.sortColumn(); }
    bool isSelectFirst() const { return m_isSelectFirst; }
    void setSelectFirst(bool value) { m_isSelectFirst = value; }
    const std::shared_ptr<MarketDataPort>& port() const { return m_environment.port; }

private:
    bool titleIs(const std::string& title, std::string_view key) const;
    void updatePortfolio();
    void resetPlaceholders();
    void reloadDataForshotData(const SnapShotInternet& row);

    Environment m_environment;
    PortfolioMarketListView* m_view = nullptr;  // the screen, which owns this list
    bool m_shown = false;
    // The replies to the page request in force, taken while shown.
    KQSubscription m_pageReplies;
    Rows m_dataSource;
    Codes m_currBlockStock;
    // The page request in force and the sort direction.
    QuoteListEngine m_engine;
    // The channels of the rows in view and their pushes.
    QuoteRowFeed m_feed;
    uint8_t m_cMarket = kMarketAll;
    int32_t m_sortID = 0;
    bool m_isSelectFirst = false;
    int64_t m_selectedIndex = 0;
};

}  // namespace kq
