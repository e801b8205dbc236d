#pragma once

#include <memory>
#include <string>

namespace kq {

class SnapShotInternet;

// Where the left pane's lists report a chosen row: the owner of the tab bar (the main container, the trading
// screen, the mini window). A list calls the row operations in this order; an owner answers those it needs
// and leaves the others empty.
class PortfolioTabBarControllerDelegate {
public:
    virtual ~PortfolioTabBarControllerDelegate() = default;

    virtual void selectRowForStockCode(const std::string& /*code*/) {}
    virtual void selectRowForStockCode(const std::string& /*code*/, float /*price*/, float /*zdf*/,
                                       float /*zde*/) {}
    virtual void selectRowForStockCode(const std::string& /*code*/,
                                       const std::shared_ptr<SnapShotInternet>& /*snapShot*/) {}
};

// What the container and the tab bar ask of the list that shows in the left pane: follow the current
// security, and step through its rows.
class PortfolioLeftPane {
public:
    virtual ~PortfolioLeftPane() = default;

    virtual void onItemChangeWithStockCode(const std::string& code) = 0;
    virtual bool canScrollWheelNext(bool forward) = 0;
    virtual void onScrollWheelNext(bool forward) = 0;
    virtual void refreshViewController() {}
};

}  // namespace kq
