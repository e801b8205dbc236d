#pragma once

#include "features/mainpane/core/PortfolioTabBarControllerDelegate.h"
#include "features/watchlist/ui/JZVFavorContractViewController.h"

#include <string>

namespace kq {

// The watchlist screen as a list tab bar's first list: it follows the stock shown elsewhere and steps
// through its rows for the wheel and the previous and next stock. Main thread only.
class AppWatchlistPane : public PortfolioLeftPane {
public:
    explicit AppWatchlistPane(JZVFavorContractViewController& screen) : m_screen(screen) {}
    void onItemChangeWithStockCode(const std::string& code) override {
        m_screen.onItemChangeWithStockCode(code);
    }
    bool canScrollWheelNext(bool forward) override { return m_screen.canScrollWheelNext(forward); }
    void onScrollWheelNext(bool forward) override { m_screen.onScrollWheelNext(forward); }

private:
    JZVFavorContractViewController& m_screen;
};

}  // namespace kq
