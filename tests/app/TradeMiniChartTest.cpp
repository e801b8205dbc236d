#include "ProgramTradeWindowTest.h"

#include "features/chart/ui/KlineView.h"
#include "foundation/MarketLinkNotifications.h"
#include "platform/NotificationCenter.h"

#include <string>

namespace kq::test {
namespace {

using TradeMiniChartTest = ProgramTradeWindowTest;

// A market-data log-in may be to a server that started again: the mini chart reads its day afresh and
// follows the stock anew, as the depth and quote card ask for theirs, instead of keeping the last line.
TEST_F(TradeMiniChartTest, AMarketDataLogInStartsTheChartOver) {
    QWidget* view = open(false);
    m_window->selection().setStockCode("E00700");
    KlineView* chart = nullptr;
    ASSERT_TRUE(pumpEventsUntil([&] {
        chart = view->findChild<KlineView*>();
        return chart && chart->klineItem();
    }));
    const auto before = chart->klineItem();
    NotificationCenter::defaultCenter().post(std::string(kNotificationDidReLogin));
    ASSERT_TRUE(pumpEventsUntil([&] { return chart->klineItem() != before; }));
    EXPECT_TRUE(chart->klineItem());
}

}  // namespace
}  // namespace kq::test
