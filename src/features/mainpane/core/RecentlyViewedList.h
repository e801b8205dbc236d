#pragma once

#include "features/mainpane/core/PortfolioTabBarControllerDelegate.h"
#include "features/mainpane/core/RecentlyViewedStore.h"
#include "features/mainpane/core/RecentlyViewedView.h"
#include "marketdata/port/KQSubscription.h"
#include "marketdata/quotes/QuoteListEngine.h"
#include "marketdata/quotes/QuoteRowFeed.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class AppUser;
class MarketDataPort;
class MarketDataRights;
class VEZQueryPageSnapShotRequest;
class VEZQueryPageSnapShotResponse;
struct QuoteUpdate;

// The recently viewed tab of the left pane: the user's store as rows, the row chosen and shown, paging
// through the rows, and their live quotes: page snapshots of the rows in view (when the tab shows, after a
// scroll, after a re-login or reset), a quote channel for each row in view, opened and closed by difference,
// and pushed prices turned into row values with one flash per move.
//
// The screen owns the list, shows its rows (RecentlyViewedView) and runs its delays: the 0.2 s pause before a
// selected row is shown, the 0.4 s pause after a scroll. Main thread only: the manager delivers replies and
// pushes there.
class RecentlyViewedList : public PortfolioLeftPane, public std::enable_shared_from_this<RecentlyViewedList> {
public:
    using Codes = std::vector<std::string>;
    using Entry = RecentlyViewedStore::Entry;

    static constexpr int64_t kNotFound = RecentlyViewedStore::kNotFound;
    // The quote channel without depth levels: last snapshots and single fields.
    static constexpr int32_t kChannelType = 6;
    static constexpr double kSelectDelay = 0.2;
    static constexpr double kScrollRequestDelay = 0.4;

    // `port` is required (std::invalid_argument without one). `stockType` gives a code's security type (null:
    // the port's security master's).
    RecentlyViewedList(std::shared_ptr<RecentlyViewedStore> store, std::shared_ptr<MarketDataPort> port,
                       std::function<std::optional<std::string>(const std::string&)> stockType = nullptr);
    ~RecentlyViewedList() override;

    void setView(RecentlyViewedView* view) { m_view = view; }
    // The owner of the tab bar, told of a shown row.
    void setDelegate(PortfolioTabBarControllerDelegate* delegate) { m_delegate = delegate; }

    const std::shared_ptr<RecentlyViewedStore>& store() const { return m_store; }
    // Where the store of the user signed in now comes from; asked when the tab shows and before an entry is
    // added, so that the list follows a change of user instead of writing into the previous user's file.
    void setStoreProvider(std::function<std::shared_ptr<RecentlyViewedStore>()> provider) {
        m_storeProvider = std::move(provider);
    }
    const RecentlyViewedStore::Entries& dataSource() const { return m_store->entries(); }
    // The rows show their figures by `user`'s rights, which outlives this list (none: every row shows them).
    void useRightsOf(const AppUser& user);
    // May the row show its quote figures: the watchlist's rule, asked at every paint so that a US row's
    // figures go or come with the user's US terms and package.
    bool mayShowQuote(const PortfolioEntry& entry) const;

    // --- The list
    void addPortpolioToRecentlyWithStockCode(const std::string& code);
    void addPortpolioBean(const Entry& entry);
    int64_t indexOfStockCode(const std::optional<std::string>& code) const;
    Codes getVisibleCellsStockCode() const;
    // The codes in view, or every code when no row is in view.
    Codes getValidCodes() const;

    // --- Choosing and showing
    // Shows entry `index` through the delegate; nothing outside the list.
    void selectRowForIndex(int64_t index);
    // A click or selection change on `row`: true when the screen is to show it after kSelectDelay (it then
    // cancels its pending show, and only that, and calls selectRowForIndex()).
    bool tableViewAction(int64_t row);
    const std::optional<std::string>& selectedCode() const { return m_selectedCode; }

    // --- PortfolioLeftPane
    void onItemChangeWithStockCode(const std::string& code) override;
    bool canScrollWheelNext(bool forward) override;
    void onScrollWheelNext(bool forward) override;

    // --- Life cycle
    void viewWillAppear();
    void viewWillDisappear();
    // The link dropped, or the market-data system is about to be reset.
    void stop() { closeChannel(); }
    // Logged in again, or the reset is over: a shown list asks again.
    void play();

    // --- Requests, replies and pushes
    void requestFromServer();
    void onReceiveVEZQueryPageSnapShotResponse(const VEZQueryPageSnapShotResponse& response);
    void openChannel();
    void closeChannel();

    const Codes& stockCodes() const { return m_stockCodes; }
    const Codes& subscribeItemCodes() const { return m_feed.channelCodes(); }

private:
    void storeChanged();
    // Takes the provider's store when it is another one.
    void followUser();
    void reloadAndHighlight();
    void reloadDataForBean(const PortfolioEntry& entry);

    std::shared_ptr<RecentlyViewedStore> m_store;
    std::shared_ptr<MarketDataPort> m_port;
    std::function<std::optional<std::string>(const std::string&)> m_stockType;
    std::shared_ptr<const MarketDataRights> m_rights;
    RecentlyViewedView* m_view = nullptr;                     // the screen, which owns this list
    PortfolioTabBarControllerDelegate* m_delegate = nullptr;  // outlives the tab bar that holds this list
    std::function<std::shared_ptr<RecentlyViewedStore>()> m_storeProvider;
    KQSubscription m_storeObservation;
    // The replies to the page request in force.
    KQSubscription m_pageReplies;
    // The page request in force.
    QuoteListEngine m_engine;
    // The channels of the rows in view and their pushed prices.
    QuoteRowFeed m_feed;
    std::optional<std::string> m_selectedCode;
    Codes m_stockCodes;
};

}  // namespace kq
