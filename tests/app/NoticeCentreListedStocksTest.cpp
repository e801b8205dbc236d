#include "ScreenTest.h"

#include "app/AppHeadlines.h"
#include "features/ipo/ui/KQIPO_HK_MarketMoreAlrealyShowViewController.h"
#include "features/notices/ui/KQNoticeCenterViewController.h"
#include "marketdata/reference/StockBaseInfroManager.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kq::test {
namespace {

class NoticeCentreListedStocksTest : public ScreenTest {
protected:
    StockBaseInfroManager m_securities;
};

// The centre's "次新股" page is the IPO centre's list of listed Hong Kong stocks in its compact form, and
// a pick there reaches the centre.
TEST_F(NoticeCentreListedStocksTest, CompactHongKongListWhosePicksReachIt) {
    std::vector<std::pair<std::string, bool>> picks;
    KQIPO_HK_MarketMoreAlrealyShowViewController* list = nullptr;
    KQNoticeCenterViewController::Hooks hooks;
    hooks.makeListedStocks = [&] {
        auto page = makeNoticeCentreListedStocks(
            m_securities,
            [&picks](const std::string& code, bool doubleClick) { picks.emplace_back(code, doubleClick); });
        list = dynamic_cast<KQIPO_HK_MarketMoreAlrealyShowViewController*>(page.get());
        return page;
    };
    KQNoticeCenterViewController centre(std::move(hooks));
    centre.view()->resize(360, 260);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isHK());
    EXPECT_TRUE(list->isCompact());
    EXPECT_FALSE(list->isWindow());
    ASSERT_TRUE(list->selectStockCode);
    list->selectStockCode("E02552", true);
    EXPECT_EQ(picks, (std::vector<std::pair<std::string, bool>>{{"E02552", true}}));
}

}  // namespace
}  // namespace kq::test
