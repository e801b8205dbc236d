#pragma once

#include "features/marketlists/core/BlockMenuBar.h"
#include "features/marketlists/core/PagedListProfile.h"
#include "features/marketlists/core/PagedListView.h"
#include "marketdata/port/KQSubscription.h"
#include "marketdata/quotes/QuoteListEngine.h"
#include "marketdata/quotes/QuoteRowFeed.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kq {

class AppUser;
class BlockManager;
class MarketDataPort;
class SnapShotInternet;
struct QuoteUpdate;
class VEZQueryPageSnapShotRequest;
class VEZQueryPageSnapShotResponse;

// The data side of a paged, server-sorted quote list (Hong Kong, US, A-share, the two connects, Taiwan): one
// row per member of the chosen board, of which only the rows in view are asked for, a page at a time;
// replies taken only when their echoed head is the latest request's and the board is still chosen; push
// channels for the codes in view, opened and closed by difference; live pushes applied to single rows; the
// timed refresh while the list's market trades; paging by grid pages; the boards of the list's sector menu
// bar. Where the six lists differ, their PagedListProfile says so.
//
// The screen owns the list, shows its rows (PagedListView) and forwards its table's events. Everything runs
// on the main thread: the port delivers replies and pushes there.
class PagedQuoteList : public std::enable_shared_from_this<PagedQuoteList> {
public:
    using Row = std::shared_ptr<SnapShotInternet>;
    using Rows = std::vector<Row>;
    using Codes = std::vector<std::string>;
    using RowRange = PagedListView::RowRange;

    // The page request's kind: message 18017, reply 18018 (rows with the finance and trades trailer).
    static constexpr int64_t kPageReqType = 3;
    // The ten-level quote channel, for every list and data level.
    static constexpr int32_t kChannelType = 8;
    static constexpr int64_t kGridPageStep = 4;
    // The rows a page takes with none in view: the main window's height less its chrome, 25 points a row.
    static constexpr double kWindowChrome = 100;
    static constexpr double kEstimatedRowHeight = 25;
    // With no main window, or one too low for a row, a page of this many rows.
    static constexpr int64_t kFallbackPageRows = 30;
    static constexpr uint8_t kAllMarkets = 255;
    static constexpr double kFirstRequestDelayEmpty = 0.1;
    static constexpr double kFirstRequestDelayWithRows = 0.3;
    // The first entry of every bar, and the A-share STAR-market entry.
    static constexpr int64_t kFirstMenuTag = 3000;
    static constexpr int64_t kStarMarketTag = 3007;
    static constexpr std::string_view kStarMarketBlockID = "B688";
    // Banner texts: the 20-stock real-time notice, the 15-minute delay notice, no US real-time quotes.
    static constexpr int32_t kRemindRealTimeBasic = 1;
    static constexpr int32_t kRemindDelayed = 2;
    static constexpr int32_t kRemindNoUSRealTime = 3;

    // What the list reads beyond its port; an empty sector tree or name look-up is the port's table.
    struct Environment {
        const AppUser* user = nullptr;
        BlockManager* blocks = nullptr;
        // The security master's name of a code.
        std::function<std::optional<std::string>(const std::string& code)> securityMasterName;
        // The Taiwan base information's name of a code.
        std::function<std::optional<std::string>(const std::string& code)> taiwanName;
        // The localized text of a title key (the key where no table has it).
        std::function<std::string(std::string_view key)> localized;
    };
    // `user` (the signed-in one, which outlives the list) and the string tables.
    static Environment defaultEnvironment(const AppUser& user);

    static std::shared_ptr<PagedQuoteList> create(MarketListKind kind, std::shared_ptr<MarketDataPort> port,
                                                  Environment environment);
    PagedQuoteList(const PagedListProfile& profile, std::shared_ptr<MarketDataPort> port,
                   Environment environment);
    ~PagedQuoteList();

    const PagedListProfile& profile() const { return m_profile; }
    void setView(PagedListView* view) { m_view = view; }

    // --- Life cycle

    // Initial fields, the sort and the bar's entries; once, when the screen's view loads.
    void viewDidLoad();
    // Subscribes; answers the delay after which the screen calls AfterDelayRequest().
    double viewWillAppear();
    void AfterDelayRequest();
    // Closes every channel the list holds, then unsubscribes.
    void viewWillDisappear();
    bool isShown() const { return m_shown; }
    // A loss of the market-data link changes nothing here: the service keeps the list's channels and opens
    // them again at the next log-in, so a list hidden before its next page still closes them.
    // Logged in again: a shown list asks for its page again, whose reply moves the channels to the rows in
    // view.
    void serverDidReLogin();
    // Empties the list for a reset of the market-data system.
    void clean();

    // --- Requests and replies

    void startRequest();
    void p_startRequest();
    void startRequestWithRange(RowRange range);
    void requestASnapshotData();
    void requestASnapshotData(RowRange range);
    void onUpdateStockTimer();
    void onReceiveVEZQueryPageSnapShotResponse(const VEZQueryPageSnapShotResponse& response);
    // True when the reply answers the request in force for the board still chosen.
    bool acceptsReply(const VEZQueryPageSnapShotResponse& response) const;
    void LoadViewBlockStock(const Rows& snapShots, int32_t pageFirst);

    // --- Boards

    BlockMenuBar& menuView() { return m_menuView; }
    // A choice reported by the bar (or made by the list itself).
    void GetMarkSockInfor(const std::optional<Codes>& codes, const std::optional<std::string>& title,
                          const std::optional<std::string>& className, const std::string& groupName);
    void menuViewAction(const BlockMenuItem* item);
    // "B688" presses the STAR-market entry of the A-share list; any other id goes to the bar.
    void selectMarketBlock(const std::string& blockID);

    // --- Sorting

    // A header click: direction, sort field, and the list again from its first page. `sortID` is the server's
    // sort field of the column, as the screen's columns have it; nothing keeps the field in force.
    void tableViewDidClickTableColumn(const std::string& identifier, std::optional<int32_t> sortID);
    // The ascending mark a column carries (the platform's YES for a column never sorted).
    bool columnAscendingMark(const std::string& identifier) const {
        return m_engine.columnAscendingMark(identifier);
    }

    // --- Scrolling

    void scrollViewWillStartLiveScroll();
    void scrollViewDidLiveScroll();
    void scrollViewDidEndLiveScroll();
    void scrollViewDidScroll();
    bool isScrolling() const { return m_willScroll || m_stillScroll; }

    // --- Push channels and pushes

    void updateChannel();
    void closeAllChannel();
    Codes getVisibleCellsStockCode() const;
    // A push for a row with an open channel: its prices, or its order book.
    void onQuote(const QuoteUpdate& update);

    // --- Rows

    const Rows& rows() const { return m_rows; }
    // The first row of the code; kNotFound when none holds it.
    int64_t indexOfStockCode(const std::string& code) const;
    Row getPortfolioBeanWithStockCode(const std::string& code) const;
    // Redraws the row of an updated record, unless the table scrolls.
    void reloadDataForshotData(const SnapShotInternet& row);
    // The market type the cell values of a row are given.
    int64_t cellMarketTypeOfRow(const SnapShotInternet& row) const;

    // --- Grid paging

    void flipPages(bool forward);
    void prevButtonAction() { flipPages(false); }
    void nextButtonAction() { flipPages(true); }
    int64_t selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int64_t index) { m_selectedIndex = index; }

    // --- State

    const std::shared_ptr<VEZQueryPageSnapShotRequest>& request() const { return m_engine.pageRequest(); }
    const Codes& subscribeItemCodes() const { return m_feed.channelCodes(); }
    const Codes& currBlockStock() const { return m_currBlockStock; }
    const std::optional<std::string>& selectBlockName() const { return m_SelectBlockName; }
    uint8_t cMarket() const { return m_cMarket; }
    uint8_t cSecurityType() const { return m_cSecurityType; }
    int32_t byType() const { return m_byType; }
    const std::optional<std::string>& className() const { return m_className; }
    const std::optional<std::string>& groupName() const { return m_groupName; }
    int32_t sortID() const { return m_sortID; }
    bool isASC() const { return m_engine.isASC(); }
    const std::string& columName() const { return m_engine.sortColumn(); }
    bool isSelectFirst() const { return m_isSelectFirst; }
    const std::shared_ptr<MarketDataPort>& port() const { return m_port; }
    RowRange oldRange() const { return m_oldRange; }
    const std::optional<std::string>& selectedCode() const { return m_selectedCode; }
    void setSelectedCode(std::optional<std::string> code) { m_selectedCode = std::move(code); }

private:
    void initMenuView();
    std::vector<BlockMenuItem> hongKongMenuItems() const;
    std::vector<BlockMenuItem> usMenuItems() const;
    std::vector<BlockMenuItem> aShareMenuItems() const;
    std::vector<BlockMenuItem> connectMenuItems() const;
    std::vector<BlockMenuItem> taiwanMenuItems() const;
    bool titleIs(const std::optional<std::string>& title, std::string_view key) const;
    void chooseHongKongBoard(const std::optional<Codes>& codes, const std::optional<std::string>& title,
                             const std::optional<std::string>& className, const std::string& groupName);
    void chooseUSBoard(const std::optional<Codes>& codes, const std::optional<std::string>& title,
                       const std::optional<std::string>& className, const std::string& groupName);
    void chooseAShareBoard(const std::optional<Codes>& codes, const std::optional<std::string>& title,
                           const std::optional<std::string>& className, const std::string& groupName);
    // Rows from the member codes, and the first page; codes shown at once where they must be.
    void resetRowsForBoard(bool withCodes);
    void showCodesOnly();
    void resetRows();
    void appendPlaceholders(bool withCodes);
    // The placeholders of the board's members, the table back at the top and redrawn.
    void showPlaceholdersFromTop(bool withCodes);

    // The user's state the lists gate on.
    bool hasUSRights() const;
    bool isOverSea() const;
    // No page request and no channel for this user: the list shows the board's codes only.
    bool showsCodesOnly() const;
    int64_t pageRowEstimate() const;
    void selectFirstWithoutRequest();
    void establishSelection(bool extend);

    void rowsChanged() { m_indexDirty = true; }
    void reloadData();
    RowRange visibleRowRange() const;

    const PagedListProfile& m_profile;
    std::shared_ptr<MarketDataPort> m_port;
    Environment m_environment;
    PagedListView* m_view = nullptr;  // the screen, which owns this list
    BlockMenuBar m_menuView;

    Rows m_rows;
    mutable std::unordered_map<std::string, int64_t> m_rowIndex;
    mutable bool m_indexDirty = true;
    // The listed rows by code, Taiwan only: they mirror m_rows.
    std::unordered_map<std::string, Row> m_tempSnapMap;

    // The page request in force and the sort direction.
    QuoteListEngine m_engine;
    // The channels of the rows in view and their pushes.
    QuoteRowFeed m_feed;
    Codes m_currBlockStock;
    std::optional<std::string> m_SelectBlockName;
    std::optional<std::string> m_selectedCode;
    uint8_t m_cMarket;
    uint8_t m_cSecurityType;
    int32_t m_byType = 0;
    std::optional<std::string> m_className;
    std::optional<std::string> m_groupName;
    int32_t m_sortID;
    bool m_isSelectFirst = false;
    int64_t m_selectedIndex = 0;
    RowRange m_oldRange;
    bool m_willScroll = false;
    bool m_stillScroll = false;
    bool m_shown = false;
    // The page replies, heard while shown.
    KQSubscription m_pageReplies;
};

}  // namespace kq
