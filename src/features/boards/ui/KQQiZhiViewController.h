#pragma once

#include "features/boards/core/FuturesBoard.h"
#include "features/boards/core/FuturesBoardFeed.h"
#include "ui/KQBaseViewController.h"
#include "ui/OwnerTimers.h"
#include "ui/QuoteTableView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class MarketDataPort;
class KQTitleTabBarView;
class NSSelectedButton;
class SnapShotInternet;

// The index-futures board of the specialty area: a tab per product and "所有主要商品" over an eleven-column
// table of each product's index, contract months and spreads, live through the level-1 channels of the rows
// on screen only; a night button, shown while the server reports a night session, switches the contracts
// that trade at night to their night values. Double click or Return opens a contract. Main thread.
class KQQiZhiViewController : public KQBaseViewController, public QuoteTableDataSource {
public:
    static constexpr double kScrollPause = 0.6;
    static constexpr double kLiveScrollPause = 0.3;
    static constexpr double kUpdateDelay = 0.3;
    static constexpr std::string_view kAllProductsKey = "所有主要商品";

    using Rows = std::vector<std::shared_ptr<SnapShotInternet>>;
    using OlderNightRequest = FuturesBoardFeed::OlderNightRequest;
    struct Environment {
        // Required.
        std::shared_ptr<MarketDataPort> port;
        // The paging list and the chosen row's index in it, for the stock screen.
        std::function<void(const Rows& rows, int64_t index)> openStock;
        // The two server files; unset: the data tree's copies, or the resource copies.
        std::optional<std::string> futuresListPath;
        std::optional<std::string> nightSessionPath;
        // The main window's height, for the rows to subscribe before any is laid out.
        std::function<double()> windowHeight;
        // The older market-data facade's night request for a night contract, whose answers and pushes the
        // board's feed hears as updates.
        OlderNightRequest askOlderNightData;
    };

    // Throws std::invalid_argument without a port.
    explicit KQQiZhiViewController(Environment environment);
    ~KQQiZhiViewController() override;

    const FuturesBoard& board() const { return m_board; }
    QuoteTableView* tableView();
    KQTitleTabBarView* tabView();
    NSSelectedButton* nightButton();
    const std::vector<std::string>& subscribeItemCodes() const;
    FuturesBoardFeed* feed() const { return m_feed.get(); }
    bool isNightView() const;

    void tabViewAction();
    void nightButtonAction();
    // Shows or hides the night button; true when it switched to the night view.
    bool updateNightTradeButtonStates(bool nightTrade);
    void selectRow(int64_t row);
    void updateChannel();
    void closeAllChannel();

    void onUpdateCmd() override;
    void openChannel() override { updateChannel(); }
    void closeChannel() override { closeAllChannel(); }
    void clean() override;
    void didResetSystem() override;

    int64_t numberOfRows() const override;
    void updateQuartzCellView(KQTableCellViewLayer& cell, const std::string& identifier,
                              int64_t row) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;
    void addSubViews() override;

private:
    void loadProducts();
    void rebuildRows();
    void singleUpdateCmd();
    void startRequestIn(double seconds);
    void redrawRows(const std::vector<size_t>& rows);
    // Redraws every cell: a redrawn row whose last price push rose or fell flashes again.
    void redrawAll();
    // Flashes the rows in view that were not in view at the last drawing.
    void flashRowsComingIntoView();
    void flashRow(size_t row);
    FuturesBoard::RowRange requestRange() const;

    Environment m_environment;
    FuturesBoard m_board;
    KQTitleTabBarView* m_tabView = nullptr;     // a child of the view
    NSSelectedButton* m_nightButton = nullptr;  // a child of the view
    QuoteTableView* m_tableView = nullptr;      // a child of the view
    bool m_willScroll = false;
    QuoteTableView::RowRange m_drawnRows{QuoteTableView::kNotFound, 0};  // in view at the last drawing
    OwnerTimers::Id m_updateTimer = 0;
    OwnerTimers::Id m_requestTimer = 0;
    std::shared_ptr<FuturesBoardFeed> m_feed;
};

}  // namespace kq
