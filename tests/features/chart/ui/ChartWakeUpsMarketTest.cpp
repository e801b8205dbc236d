#include "ChartMarketTest.h"
#include "features/chart/ui/CorrectMiniKlineViewController.h"

#include <chrono>
#include <string>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kWakeUpCode = "E00700";

// The full chart screen and a mini chart of one security on the real market-data chain against the local
// market's quote server, whose market moves only when the test ticks it: with no trade the charts are never
// woken, and with trades they hear at most one routed update per trade of their security.
class ChartWakeUpsMarketTest : public ChartMarketTest {
protected:
    ChartWakeUpsMarketTest() : ChartMarketTest("wake", 10s, History::Unread) {}

    void connectMarkets() override { ASSERT_TRUE(watchTradesOf(kWakeUpCode)); }
    void endScreens() override { m_mini.reset(); }
    std::unique_ptr<CorrectMiniKlineViewController> m_mini;
};

TEST_F(ChartWakeUpsMarketTest, ChartsWakeOnlyForTradesOfTheirSecurity) {
    openChartScreen(kWakeUpCode, nullptr);
    m_mini = std::make_unique<CorrectMiniKlineViewController>(m_manager);
    m_mini->setKnownCode([](const std::string& code) { return code.size() == 6; });
    m_mini->view()->resize(320, 230);
    m_mini->onItemChangeWithStockCode(kWakeUpCode);
    m_mini->view()->show();
    ASSERT_TRUE(pumpUntil([&] { return m_mini->is_DisplayInScreen() && !m_screen->channelCode().empty(); }));
    // The channel's opening frames are heard; then the market stands still.
    ASSERT_TRUE(pumpUntil([&] { return m_screen->liveQuotes().updatesHeard() >= 1; }));
    // The opening frames' redraws come when the charts' throttle lets them, up to 0.8 s later, and later
    // still on a loaded machine: the still market is measured from when the count has stood for longer than
    // that.
    const auto redraws = [&] { return m_screen->liveRedraws() + m_mini->liveRedraws(); };
    int redrawsBefore = redraws();
    for (int stood = 0, looks = 0; stood < 5 && looks < 120; ++looks) {
        runFor(250ms);
        stood = redraws() == redrawsBefore ? stood + 1 : 0;
        redrawsBefore = redraws();
    }
    const uint64_t screenOpened = m_screen->liveQuotes().updatesHeard();
    const uint64_t miniOpened = m_mini->liveQuotes().updatesHeard();
    runFor(1s);
    EXPECT_EQ(m_screen->liveQuotes().updatesHeard(), screenOpened) << "the chart screen woke with no trade";
    EXPECT_EQ(m_mini->liveQuotes().updatesHeard(), miniOpened) << "the mini chart woke with no trade";
    EXPECT_EQ(redraws(), redrawsBefore);

    // Rounds of trades across the market: each chart hears no more updates than its security traded.
    for (int round = 0; round < 100 && m_trades < 10; ++round) {
        m_quotes->tick(20);
        runFor(20ms);
    }
    const uint64_t trades = m_trades;
    ASSERT_GT(trades, 0u);
    ASSERT_TRUE(pumpUntil([&] {
        return m_screen->liveQuotes().updatesHeard() > screenOpened &&
               m_mini->liveQuotes().updatesHeard() > miniOpened;
    }));
    runFor(300ms);
    EXPECT_LE(m_screen->liveQuotes().updatesHeard() - screenOpened, trades);
    EXPECT_LE(m_mini->liveQuotes().updatesHeard() - miniOpened, trades);
    // A trade soon after the last redraw is drawn when the charts' throttle lets it, up to 0.8 s later.
    EXPECT_TRUE(pumpUntil([&] { return redraws() > redrawsBefore; })) << "no redraw for the trades";
}

}  // namespace
}  // namespace kq::test
