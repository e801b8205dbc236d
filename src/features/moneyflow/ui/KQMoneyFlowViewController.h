#pragma once

#include "ui/ViewController.h"
#include "ui/quotes/BlockStocksTable.h"

#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QStackedWidget;

namespace kq {

class KQMoneyFlow_InsturyWithStockViewController;
class KQMoneyFlow_StockBaseViewController;
class KQTitleTabBarView;
class ReferencePort;

// The money-flow page of the specialty area: a title bar of three tabs over the watchlist's stocks, the
// industries with the stocks of the selected one, and all Hong Kong stocks, each ranked by money flow. A
// tab's table is made, and asks for its first page, when the tab is first shown; the tables keep their rows
// while hidden. Main thread only.
class KQMoneyFlowViewController : public ViewController {
public:
    static constexpr int kTabBarHeight = 30;
    static constexpr int kWatchlistRows = 30;
    // Title keys; the watchlist's in English is "WatchList".
    static constexpr std::string_view kWatchlistTitle = "自选";
    static constexpr std::string_view kWatchlistTitleEnglish = "WatchList";
    static constexpr std::string_view kIndustryTitle = "行业";
    static constexpr std::string_view kStocksTitle = "个股";

    // What the page needs of the rest of the program.
    struct Environment {
        // The watchlist's codes in its order, and whether a code is in it.
        std::function<std::vector<std::string>()> watchlistCodes;
        std::function<bool(const std::string& code)> inWatchlist;
        // Makes a stock current and shows the stock screen.
        std::function<void(const std::string& code)> openStock;
        // The reference tables the industry tab finds an industry's stocks in (required).
        std::shared_ptr<const ReferencePort> reference;
        // Makes the industry tab's table of the selected industry's stocks; none: that side stays empty.
        BlockStocksTableMaker blockStocks;
    };

    explicit KQMoneyFlowViewController(Environment environment);
    ~KQMoneyFlowViewController() override;

    KQMoneyFlow_StockBaseViewController* mZixuan();
    KQMoneyFlow_InsturyWithStockViewController* mInstury();
    KQMoneyFlow_StockBaseViewController* mGegu();
    KQTitleTabBarView* tabView();
    // The content item shown now.
    int64_t shownIndex() const;
    void tabViewAction();

protected:
    void viewDidLoad() override;

private:
    void showTab(int64_t index);

    Environment m_environment;
    KQMoneyFlow_StockBaseViewController* m_zixuan = nullptr;  // child controllers
    KQMoneyFlow_InsturyWithStockViewController* m_instury = nullptr;
    KQMoneyFlow_StockBaseViewController* m_gegu = nullptr;
    QPointer<KQTitleTabBarView> m_tabView;
    QPointer<QStackedWidget> m_tabContentView;
    std::array<bool, 3> m_loaded{};
};

}  // namespace kq
