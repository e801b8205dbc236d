#pragma once

#include "features/watchlist/core/JZVFavorContractFeed.h"
#include "features/watchlist/ui/JZVFavorContractTableView.h"
#include "marketdata/port/KQSubscription.h"
#include "marketdata/quotes/CodesPageQuery.h"
#include "platform/NotificationCenter.h"
#include "ui/KQBaseViewController.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class AppSetting;
class AppUser;
class JZVFavorContractModel;
class JZVFavorContractService;
class JZVTitleTabBarView;
class KQLineView;
class MarketDataPort;
struct StockBaseInfor;

// The watchlist screen: the user's watchlist as a live-quote table under four
// market tabs. The user sorts, drags, moves a row to the top, deletes rows and
// delisted codes, and uploads or downloads the list; pending local changes are
// uploaded every 20 s. Only the rows around the visible part are asked for, and
// only the visible rows get push channels. The security the user selects is
// handed on through securityChosen.
class JZVFavorContractViewController : public KQBaseViewController, public JZVFavorContractTableViewDelegate {
public:
    using Models = JZVFavorContractTableView::Models;
    using Codes = std::vector<std::string>;
    using Range = JZVFavorContractTableView::Range;

    static constexpr double kUploadInterval = 20.0;
    static constexpr double kSortRefreshInterval = 15.0;
    static constexpr double kFirstSelectionDelay = 3.0;
    static constexpr int kTabBarHeight = 26;
    static constexpr int16_t kChannelType = JZVFavorContractFeed::kChannelType;
    static constexpr int64_t kDelistedQuestionCount = 10;
    static constexpr std::string_view kTabSelectionKey = "kPortfolioTagSelection";
    static constexpr std::string_view kSynFavorStockKey = "synFavorStock";
    static constexpr std::string_view kHangSengIndex = "EHSI";

    // What the screen reads beyond the store and its market-data port;
    // defaultEnvironment() gives the process-wide objects, and the port's security master and sector tree.
    struct Environment {
        std::shared_ptr<JZVFavorContractService> store;
        // The rows' quotes and channels; a screen made without it fails at once.
        std::shared_ptr<MarketDataPort> port;
        // Required too (std::invalid_argument): the signed-in user whose rights and flags the screen follows,
        // and the settings of the table's colours; both outlive the screen.
        AppUser* user = nullptr;
        const AppSetting* setting = nullptr;
        std::function<std::shared_ptr<const StockBaseInfor>(const std::string& code)> securityMaster;
        std::function<bool(const std::string& code)> isTong;
        // Whether the market of a security trades now; the sorted list is refreshed
        // only then.
        std::function<bool(const std::string& code)> isOpenMarket;
        std::function<int16_t()> storedSortID;
        std::function<void(int16_t)> saveSortID;
        std::function<int()> storedTab;
        std::function<void(int)> saveTab;
        std::function<void()> markSynchronised;
        // The two-button question; true when confirmed.
        std::function<bool(const std::string& message, const std::string& title)> confirm;
        // Whether the user may see the live quotes of a row.
        std::function<bool(const JZVFavorContractModel&)> quoteRights;
    };
    // The program's environment over the watchlist `store` and `port` the owner made, for `user` in
    // `setting`.
    static Environment defaultEnvironment(std::shared_ptr<JZVFavorContractService> store,
                                          std::shared_ptr<MarketDataPort> port, AppUser& user,
                                          const AppSetting& setting);
    // The signed-in user's rights over a row: its quote rights in the watchlist and its live-push rights
    // (a US stock without the US real-time package and the accepted US terms shows "--").
    static std::function<bool(const JZVFavorContractModel&)> defaultQuoteRights(
        std::shared_ptr<const MarketDataPort> port, const AppUser& user);

    explicit JZVFavorContractViewController(Environment environment);
    ~JZVFavorContractViewController() override;

    // --- What the screen hands on
    // The user selected a security (its row's record).
    void setSecurityChosen(
        std::function<void(const std::string&, const std::shared_ptr<JZVFavorContractModel>&)> fn) {
        m_securityChosen = std::move(fn);
    }
    // The container should show this code (the Hang Seng index when the watchlist
    // is empty).
    void setShowStockCode(std::function<void(const std::string&)> fn) { m_showStockCode = std::move(fn); }
    // Opens the recommendations beside the recommend button.
    void setShowRecommend(std::function<void(QWidget* button)> fn) { m_showRecommend = std::move(fn); }

    // --- Called by the container
    void onItemChangeWithStockCode(const std::string& code);
    bool canScrollWheelNext(bool next) const;
    void onScrollWheelNext(bool next);

    // --- JZVFavorContractTableViewDelegate
    void lookReportData(int64_t row) override;
    void deletePortfolio(int64_t row) override;
    void deleteDelistPortfolio() override;
    void sortPortfolio(int tag) override;
    void downloadPortfolio(bool byUser) override;
    void uploadPortfolio() override;
    void bringToTopPortfolio(int64_t row) override;
    bool exchangeObjectAtIndex(int64_t from, int64_t to) override;
    std::string draggingInfoForIndex(int64_t row) override;
    void showRecommand(QWidget* button) override;
    void startRequest() override;
    int16_t sortID() const override { return m_sortID; }
    void tableViewSelectionDidChange() override;

    // --- Tabs and rows
    void tabViewAction();
    void initContracts();
    void filterContractAtIndex(int index);
    void updateTabToolTips();
    static bool sortPortfolioBeforShowWithArray(Models& models, int16_t sortID);
    void synSortID(int16_t value);
    int16_t itemSortID() const { return m_itemSortID; }
    void reloadData();
    void selectStockCode(const std::string& code);
    void highlightRow(int64_t row);

    // --- Live quotes
    void requestFromServer();
    void requestSnapshot(const Codes& codes, Range range);
    void onReceivePage(const CodesPageQuery::Page& page);
    void openChannel() override;
    void closeChannel() override;
    void updateChannel(const Codes& codes);
    Codes getVisibleCellsStockCode() const;
    Codes getVisibleCellsStockCodeWithRange(Range range) const;
    std::optional<int64_t> indexInVisibleRowsOfCode(const std::string& code) const;
    void reloadDataForCode(const std::string& code);
    void addCacheValue(JZVFavorContractModel& model) const;
    void start15sTimer();
    void stop15sTimer();
    void onSort15sReqTimer();
    void onUpdateCmd() override;
    void didResetSystem() override;

    // --- State, for the container and tests
    JZVFavorContractTableView* tableView() const { return m_tableView; }
    JZVTitleTabBarView* tabView() const { return m_tabView; }
    const Models& allContractModels() const { return m_allContractModels; }
    std::shared_ptr<JZVFavorContractModel> modelOfCode(const std::string& code) const;
    const Codes& requestCodeArray() const { return m_requestCodeArray; }
    const Codes& subscribeItemCodes() const { return m_feed->channelCodes(); }
    const std::string& stockCode() const { return m_stockCode; }
    bool isLock() const { return m_syncLock == 1; }
    int64_t oldSelectRow() const { return m_oldSelectRow; }
    bool isSortTimerRunning() const { return m_sort15sReqTimer != 0; }

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void addSubViews() override;
    void layoutSubViews() override;
    void initialize() override;

private:
    class Receiver;
    class LayoutFilter;

    void onStoreChanged();
    void observeQuoteRights();
    void quoteRightsChanged();
    void lock() { m_syncLock = 1; }
    void unlock() { m_syncLock = 0; }
    std::shared_ptr<JZVFavorContractModel> makeModel(const std::string& code, bool withBadge) const;
    int64_t selectedRow() const;
    void layoutViews();
    std::optional<std::string> userID() const;

    Environment m_environment;
    std::shared_ptr<Receiver> m_receiver;
    // The channels of the rows in view and their pushed quotes.
    std::unique_ptr<JZVFavorContractFeed> m_feed;
    ObserverToken m_storeObserver;
    std::vector<ObserverToken> m_rightsObservers;
    // Ends with the screen: a rights change already on its way to the main queue then finds nobody.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    int64_t m_oldSelectRow = -1;
    int16_t m_syncLock = 0;
    int16_t m_sortID = 0;
    int16_t m_itemSortID = -1;
    JZVTitleTabBarView* m_tabView = nullptr;
    // Guarded: a reset's notice may come after the view and its table have gone with their window.
    QPointer<JZVFavorContractTableView> m_tableView;
    KQLineView* m_lineView = nullptr;
    Models m_allContractModels;
    std::map<std::string, std::shared_ptr<JZVFavorContractModel>> m_contractsMap;
    Codes m_requestCodeArray;
    std::string m_stockCode;
    CodesPageQuery m_page;
    uint64_t m_updatePortfolioTimer = 0;
    uint64_t m_sort15sReqTimer = 0;
    bool m_shown = false;

    std::function<void(const std::string&, const std::shared_ptr<JZVFavorContractModel>&)> m_securityChosen;
    std::function<void(const std::string&)> m_showStockCode;
    std::function<void(QWidget*)> m_showRecommend;
};

}  // namespace kq
