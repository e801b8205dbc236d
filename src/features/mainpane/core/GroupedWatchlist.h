#pragma once

#include "features/mainpane/core/GroupedWatchlistSource.h"
#include "features/mainpane/core/PortfolioTabBarControllerDelegate.h"
#include "marketdata/port/KQSubscription.h"
#include "marketdata/quotes/QuoteRowFeed.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class MarketDataPort;
class VEZBaseResponse;
class VEZQueryPageSnapShotRequest;
class VEZQueryPageSnapShotResponse;
struct QuoteUpdate;

// The watchlist as the grouped screen uses it: the stored codes, the server copy, and the store's changes.
// The watchlist store answers it; completions come on the main thread.
class GroupedWatchlistFacade : public GroupedWatchlistStore {
public:
    // The user has a passport id: without one nothing is synchronised.
    virtual bool hasPassportID() const = 0;
    virtual std::vector<std::string> portfolioCodes() const = 0;
    virtual bool needupdatePortfolio() const = 0;
    virtual bool removeStocksFromPortfolioWithStockCodes(const std::vector<std::string>& codes) = 0;
    // Fetches the server copy: (refresh, result), result -1 when no answer came.
    virtual void updatePortfolioFromLocalWithCompletion(
        std::function<void(bool refresh, int16_t result)> done) = 0;
    // Uploads the stored list; the completion (may be empty) hears whether it worked.
    virtual void updatePortfolioWithCompletion(std::function<void(bool ok)> done) = 0;
};

// What the grouped watchlist asks of its screen beyond the table's rows.
class GroupedWatchlistView : public GroupedWatchlistScreen {
public:
    static constexpr int64_t kNoRow = -1;
    struct RowRange {
        int64_t location = kNoRow;
        int64_t length = 0;
    };

    virtual RowRange visibleRowRange() const = 0;
    virtual bool isDisplayInScreen() const = 0;
    virtual int64_t selectedRow() const = 0;
    virtual int64_t numberOfSelectedRows() const = 0;
    virtual std::vector<int64_t> selectedRows() const = 0;
    // Selects the row alone; a row outside the list clears the selection.
    virtual void selectRow(int64_t row) = 0;
    virtual void reloadRow(int64_t row) = 0;
    virtual void scrollRowToVisible(int64_t row) = 0;
    virtual void showPromptLabel(std::optional<std::string> text) = 0;  // none: hidden
    virtual void setLoading(bool loading) = 0;
    virtual void showRecommendButton(bool show) = 0;
    virtual void showError(const std::string& text, const std::optional<std::string>& title) = 0;
    // The delete confirmation: true when the user confirms.
    virtual bool confirm(const std::string& message, const std::string& title, const std::string& ok,
                         const std::string& cancel) = 0;
};

// The grouped watchlist screen's logic: loading the watchlist (the server copy first, then the stored one),
// page snapshots that rebuild or refresh the groups, push channels of the visible rows and pushed prices with
// a flash per move, the current stock and its row, stepping over the rows, and keeping the watchlist in step
// with the server (an upload 2 s after the last change, a periodic upload of pending changes, manual upload
// and download), the reactions to the store's change notices and the row menu's actions.
//
// The screen owns it, runs its delays (kSelectDelay, kUploadDelay, kScrollRequestDelay) and its 30 s timer.
// Main thread only.
class GroupedWatchlist : public PortfolioLeftPane, public std::enable_shared_from_this<GroupedWatchlist> {
public:
    using Codes = std::vector<std::string>;

    static constexpr int64_t kNotFound = GroupedWatchlistSource::kNotFound;
    static constexpr int32_t kChannelType = 6;
    static constexpr double kSelectDelay = 0.2;
    static constexpr double kScrollRequestDelay = 0.4;
    static constexpr double kUploadDelay = 2.0;
    static constexpr double kUploadInterval = 30.0;
    static constexpr double kFlashResetDelay = 0.8;
    static constexpr int16_t kNoAnswer = -1;
    static constexpr std::string_view kFallbackCode = "EHSI";
    static constexpr std::string_view kSyncFailedText = "自选股同步失败，请右键手动同步";
    static constexpr std::string_view kUploadFailedText = "上传自选股失败，请稍后再试";
    static constexpr std::string_view kUploadBusyText = "正在上传自选股，请稍后再试";
    static constexpr std::string_view kDownloadFailedText = "请稍后再试！";
    static constexpr std::string_view kDownloadFailedTitle = "自选股同步失败";

    // An empty security look-up is the port's security master.
    struct Environment {
        std::function<std::optional<std::string>(const std::string&)> stockType;
        std::function<bool(const std::string&)> isKnownSecurity;
        std::function<std::string(std::string_view)> localized;
        // The public edition offers the recommendation link.
        std::function<bool()> isLedrinox;
        // The recently viewed list of the same pane: a row, or a code alone.
        std::function<void(const std::shared_ptr<PortfolioEntry>&)> addRecentlyBean;
        std::function<void(const std::string&)> addRecentlyCode;
        GroupedWatchlistSource::Environment source = GroupedWatchlistSource::defaultEnvironment();
    };
    static Environment defaultEnvironment();

    GroupedWatchlist(GroupedWatchlistView* view, GroupedWatchlistFacade* facade,
                     std::shared_ptr<MarketDataPort> port, int16_t sortID,
                     Environment environment = defaultEnvironment());
    ~GroupedWatchlist() override;

    GroupedWatchlistSource& source() { return m_source; }
    void setDelegate(PortfolioTabBarControllerDelegate* delegate) { m_delegate = delegate; }
    const std::optional<std::string>& selectedCode() const { return m_selectedCode; }

    // --- Loading and quotes
    void viewWillAppear();
    void viewWillDisappear();
    void requestFromServer();
    void requestSnapShot();
    void requestSnapshotWithStockCode(const Codes& codes, bool removeAll);
    // The rows in view, for a scroll that has settled.
    void updateVisibleCells();
    void clean() { m_first = true; }
    void onReceiveResponse(const std::shared_ptr<const VEZBaseResponse>& response);
    void onReceiveVEZQueryPageSnapShotResponse(const VEZQueryPageSnapShotResponse& response);
    void openChannel();
    void closeChannel();
    const Codes& subscribeItemCodes() const { return m_feed.channelCodes(); }
    const std::optional<Codes>& stockCodes() const { return m_stockCodes; }

    // --- Selection
    // A single click: a header folds or unfolds its group.
    void tableViewAction(int64_t clickedRow);
    // True when the screen is to pick the selected row after kSelectDelay (cancelling only its pending pick).
    bool tableViewSelectRowDidChanged();
    void delaySelectedWithRow(int64_t row);
    void selectRowForIndex(int64_t row);
    void highlightRow(int64_t row);
    void forceSelectRow();
    void showOrHideStockByGroupType(PortfolioGroupBean& group);

    // --- PortfolioLeftPane
    void onItemChangeWithStockCode(const std::string& code) override;
    bool canScrollWheelNext(bool forward) override;
    void onScrollWheelNext(bool forward) override;
    void refreshViewController() override;

    // --- Sync
    bool isLock() const { return m_syncLock == 1; }
    bool isloading() const { return m_loading; }
    // A change by the user: true when the screen is to run delayUpdatePortfolio() after kUploadDelay,
    // replacing a pending one.
    bool updateStockCodeByUser(const std::optional<std::string>& code);
    void delayUpdatePortfolio();
    void onUpdatePortfolioTimer();
    void uploadPortfolio();
    void downloadPortfolio();
    // The store's notices: one code ("info") or several ("itemCodeArray"). True when an upload is to be
    // scheduled.
    bool addStockToPortfolio(const std::optional<std::string>& code, const Codes& codes);
    bool removeStockFromPortfolio(const std::optional<std::string>& code, const Codes& codes);
    bool exchangePortfolio() { return updateStockCodeByUser(std::nullopt); }
    void showRecommandStockCodes();

    // --- Row menu
    void lookReportData(int64_t rightMenuAtRow);
    void deletePortfolio(int64_t rightMenuAtRow);
    // A sort item's tag (1 to 4); answers the sort order to save.
    int16_t sortPortfolio(int64_t tag);
    void bringToTopPortfolio(int64_t rightMenuAtRow);

private:
    void createPortfolioGroupsWithResponse(const VEZQueryPageSnapShotResponse& response, bool removeAll,
                                           const Codes& codes);
    void firstSelectCode();
    void scrollIntoViewIfNeeded(int64_t row);
    bool isStockRow(int64_t row) const;
    // A manual upload or download starts: false without a passport, and false with the user told while a
    // synchronisation runs.
    bool beginManualSync();
    void reloadDataForBean(const PortfolioEntry& bean);
    std::string text(std::string_view key) const { return m_environment.localized(key); }

    GroupedWatchlistView* m_view;      // the screen, which owns this
    GroupedWatchlistFacade* m_facade;  // outlives the screen
    std::shared_ptr<MarketDataPort> m_port;
    Environment m_environment;
    GroupedWatchlistSource m_source;
    // The channels of the rows in view and the pushed prices of every row.
    QuoteRowFeed m_feed;
    PortfolioTabBarControllerDelegate* m_delegate = nullptr;
    bool m_shown = false;
    // The reply to the last page asked for while on screen.
    KQSubscription m_page;
    std::shared_ptr<VEZQueryPageSnapShotRequest> m_request;
    std::optional<std::string> m_selectedCode;
    std::optional<Codes> m_stockCodes;
    bool m_removeAll = false;
    bool m_first = true;
    int16_t m_syncLock = 0;
    bool m_loading = false;
};

}  // namespace kq
