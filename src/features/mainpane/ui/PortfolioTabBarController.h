#pragma once

#include "features/mainpane/core/PortfolioTabBarControllerDelegate.h"
#include "ui/controls/PortfolioTabButtonView.h"
#include "ui/ViewController.h"

#include <QColor>
#include <QPointer>
#include <QStackedWidget>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class MarketDataPort;
class PortfolioRecentlyViewController;
class RecentlyViewedStore;

// The left pane of the stock screen: a strip of image tabs (watchlist, recently
// viewed, price alerts) over the list that shows. It tells the showing list
// which security is current and hands it the paging steps; the lists report a
// chosen row to its delegate. The trading screen and the mini window make their
// own with the identifier "TradeIdentifier", which leaves out the price alerts.
// The watchlist and price-alert screens are handed in by the owner; the
// recently viewed list is the tab bar's own, and its table is made when its tab
// first shows.
class PortfolioTabBarController : public ViewController,
                                  public PortfolioTabButtonViewDelegate,
                                  public PortfolioLeftPane {
public:
    static constexpr std::string_view kStockIdentifier = "StockIdentifier";
    static constexpr std::string_view kTradeIdentifier = "TradeIdentifier";
    static constexpr int64_t kTagWatchlist = 101;
    static constexpr int64_t kTagRecently = 102;
    static constexpr int64_t kTagOfferToPrice = 103;
    static constexpr int kTabButtonHeight = 25;
    static constexpr int kLineWidth = 1;

    // `port` (required) feeds the recently viewed list's quotes; `store` null:
    // the signed-in user's.
    explicit PortfolioTabBarController(std::shared_ptr<MarketDataPort> port,
                                       std::shared_ptr<RecentlyViewedStore> store = nullptr);
    ~PortfolioTabBarController() override;

    // Before the view loads: "TradeIdentifier" gives two tabs, anything else
    // three.
    void setIdentifier(std::string identifier) { m_identifier = std::move(identifier); }
    const std::string& identifier() const { return m_identifier; }
    void setDelegate(PortfolioTabBarControllerDelegate* delegate);
    PortfolioTabBarControllerDelegate* delegate() const { return m_delegate; }
    // A refresh asked for inside the pane goes to the owner's other panes.
    void setRefreshOthers(std::function<void()> refresh) { m_refreshOthers = std::move(refresh); }

    // The watchlist screen of the first tab and the list behind it; the tab bar
    // keeps the controller.
    void setPortfolioViewController(std::unique_ptr<ViewController> controller, PortfolioLeftPane* pane);
    // The price-alert screen of the third tab.
    void setOfferToPriceController(std::unique_ptr<ViewController> controller);

    PortfolioTabButtonView* tabButtonView();
    QStackedWidget* tabView() const { return m_tabView; }
    PortfolioRecentlyViewController* portfolioRecentlyViewController() const { return m_recently; }
    int64_t currentIndex() const { return m_currentIndex; }

    // The Tab key: between the watchlist and recently viewed; from the price
    // alerts back to the watchlist.
    void insertTab();
    void refreshViewController() override;
    void refreshChildViewControllersExcept();

    // --- PortfolioLeftPane
    void onItemChangeWithStockCode(const std::string& code) override;
    bool canScrollWheelNext(bool forward) override;
    void onScrollWheelNext(bool forward) override;

    // --- PortfolioTabButtonViewDelegate
    void portfolioTabButtonClicked(NSSelectedButton* button) override;

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;

private:
    std::vector<PortfolioTabButtonViewItem> defaultTabButtonItems() const;
    PortfolioLeftPane* showingList() const;
    void showTab(int64_t index);
    void layoutSubViews();
    void placeInPage(int page, ViewController* controller);
    ViewController* controllerOfPage(int64_t page) const;

    std::shared_ptr<MarketDataPort> m_port;
    std::shared_ptr<RecentlyViewedStore> m_store;
    std::string m_identifier;
    PortfolioTabBarControllerDelegate* m_delegate = nullptr;  // the owner of the pane
    std::function<void()> m_refreshOthers;
    QPointer<PortfolioTabButtonView> m_tabButtonView;
    QPointer<QStackedWidget> m_tabView;
    QPointer<QWidget> m_topLineView;
    QColor m_lineColor;
    QPointer<QWidget> m_rightLineView;
    std::vector<QPointer<QWidget>> m_pages;
    ViewController* m_portfolioViewController = nullptr;  // a child of this controller
    PortfolioLeftPane* m_portfolioPane = nullptr;
    ViewController* m_offerToPriceController = nullptr;     // a child of this controller
    PortfolioRecentlyViewController* m_recently = nullptr;  // a child of this controller
    int64_t m_currentIndex = 0;
};

}  // namespace kq
