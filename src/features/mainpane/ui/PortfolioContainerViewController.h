#pragma once

#include "features/mainpane/core/PortfolioContainer.h"
#include "ui/KQBaseViewController.h"
#include "ui/SidePaneNotifications.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <string_view>

namespace kq {

class MarketDataPort;
class PortfolioTabBarController;
class RecentlyViewedStore;

// The stock screen of the main window: the left tab pane, the chart-and-news
// pane in the middle and the stock-detail pane on the right, side by side at
// full height. The side panes keep their widths (208 and 320 points) and each
// hides to 0 on its toggle ("LEFTHIDEORSHOW", "RIGHTHIDEORSHOW"; a selected
// toggle hides); the middle pane takes what is left. The current security and
// paging live in container(); a search pick
// ("CurrentSelectedStockBaseInfor") is passed on as "CurrentSelectedMainEenu"
// for the stock mode.
class PortfolioContainerViewController : public KQBaseViewController {
public:
    static constexpr int kLeftWidth = 208;
    static constexpr int kRightWidth = 320;
    static constexpr std::string_view kRightBackgroundKey = "g-background1";

    // The middle pane as the container reaches it.
    struct MiddlePane {
        QWidget* view = nullptr;  // adopted by the container's middle view
        std::function<void(const PortfolioContainer::Security&, const PortfolioContainer::Row&)>
            changeStockItem;
        std::function<void()> refreshViewController;
        std::function<void()> insertNewline;
    };
    // The right pane as the container reaches it.
    struct RightPane {
        QWidget* view = nullptr;  // adopted by the container's right view
        std::function<void(const PortfolioContainer::Security&)> changeStockItem;
        std::function<void()> refreshViewController;
    };

    // `port` is required. `store` null: the signed-in user's recently viewed
    // store. `center` null: the process-wide notification centre.
    explicit PortfolioContainerViewController(std::shared_ptr<MarketDataPort> port,
                                              std::shared_ptr<RecentlyViewedStore> store = nullptr,
                                              NotificationCenter* center = nullptr);
    ~PortfolioContainerViewController() override;

    PortfolioContainer& container() { return *m_container; }
    PortfolioTabBarController* portfolioTabBarController() const { return m_tabBar; }

    void setMiddlePane(MiddlePane pane);
    void setRightPane(RightPane pane);
    // The left pane's watchlist screen and the list behind it, and its
    // price-alert screen.
    void setWatchlistPane(std::unique_ptr<ViewController> controller, PortfolioLeftPane* pane);
    void setPriceAlertPane(std::unique_ptr<ViewController> controller);

    QWidget* leftview() const { return m_leftview; }
    QWidget* middleview() const { return m_middleview; }
    QWidget* rightview() const { return m_rightview; }

    // A selected toggle hides the pane.
    void leftHideOrShow(bool hidden);
    void rightHideOrShow(bool hidden);
    // A red dot on a left tab; never on the tab the user is looking at.
    void showRedDot(bool show, int64_t index);

    // --- KQBaseViewController
    void setBackgroundColor() override {}
    void addSubViews() override;
    void initialize() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectPanes();
    void placeLeftPane();

    std::unique_ptr<PortfolioContainer> m_container;
    PortfolioTabBarController* m_tabBar = nullptr;  // a child of this controller
    MiddlePane m_middle;
    RightPane m_right;
    QPointer<QWidget> m_leftview;
    QPointer<QWidget> m_middleview;
    QPointer<QWidget> m_rightview;
};

}  // namespace kq
