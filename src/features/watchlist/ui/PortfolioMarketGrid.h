#pragma once

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace kq {

// The multi-column grid the watchlist tab lays over its table: mini charts of four securities, two by two.
// The market lists own the grid; the host that makes the tab hands one in. The object owns its view; the tab
// makes the view a child of its own and keeps the object as long as itself. Main thread.
class PortfolioMarketGrid {
public:
    virtual ~PortfolioMarketGrid() = default;

    virtual QWidget* view() = 0;
    // Shows these codes from the first cell on, the first highlighted.
    virtual void reFlashNewStockArray(std::vector<std::string> codes) = 0;

    // What the grid reports: a click on a stock, a double click, Return.
    std::function<void(const std::string& code)> returnNowSelectStockCode;
    std::function<void(const std::string& code)> returnDoubleSelectStockCode;
    std::function<void(const std::string& code)> returnKeyDownSelectStockCode;
};

}  // namespace kq
