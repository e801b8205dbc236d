#include "ChartMarketTest.h"
#include "features/chart/ui/TimeSharingViewController.h"
#include "marketdata/service/QuoteChannels.h"

#include <QObject>

#include <chrono>
#include <cstdint>
#include <memory>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kReadsCode = "E00700";

// Today's time-sharing chart on its own (as the trading window and the status bar's ticker show it) on the
// real market-data chain against the local market's quote server, whose market moves only when the test
// ticks it: the chart reads the day again for trades of its security, never for a still market.
class TimeSharingReadsMarketTest : public ChartMarketTest {
protected:
    TimeSharingReadsMarketTest() : ChartMarketTest("reads", 10s, History::Unread) {}

    void connectMarkets() override { ASSERT_TRUE(watchTradesOf(kReadsCode)); }
    void endScreens() override { m_chart.reset(); }
    std::unique_ptr<TimeSharingViewController> m_chart;
    std::shared_ptr<int> m_channelSender = std::make_shared<int>(0);
};

TEST_F(TimeSharingReadsMarketTest, AShownChartReadsForTradesOnlyNotEachSecond) {
    m_chart = std::make_unique<TimeSharingViewController>(m_manager, AppUser::defaultUser());
    int loaded = 0;
    QObject::connect(m_chart.get(), &TimeSharingViewController::dayLoaded, [&loaded](int) { ++loaded; });
    m_chart->view()->resize(900, 500);
    m_chart->setStock(kReadsCode);
    m_chart->view()->show();
    ASSERT_TRUE(m_chart->isReadingLive());
    // The host's channel brings the security's pushes; its opening frames are heard, then the market stands
    // still.
    sendQuoteChannels(m_manager, {kReadsCode}, true, QuoteChannel::kLevel10, m_channelSender);
    ASSERT_TRUE(pumpUntil([&] { return m_chart->liveQuotes().updatesHeard() >= 1 && loaded >= 1; }));
    runFor(300ms);
    const int readsStill = m_chart->cacheReads();
    ASSERT_TRUE(pumpUntil([&] { return loaded >= readsStill; })) << "the reads started so far come back";

    // Longer than the once-a-second read this chart used to make.
    runFor(1500ms);
    EXPECT_EQ(m_chart->cacheReads(), readsStill) << "a still market was read again";

    const uint64_t trades = tradeWatched(3);
    ASSERT_GT(trades, 0u);
    ASSERT_TRUE(pumpUntil([&] { return m_chart->cacheReads() > readsStill; })) << "a trade was not read";
    ASSERT_TRUE(pumpUntil([&] { return loaded >= m_chart->cacheReads(); }));
    EXPECT_LE(static_cast<uint64_t>(m_chart->cacheReads() - readsStill), trades);

    // Hidden, the chart follows nothing.
    m_chart->view()->hide();
    EXPECT_FALSE(m_chart->isReadingLive());
    sendQuoteChannels(m_manager, {kReadsCode}, false, QuoteChannel::kLevel10, m_channelSender);
}

}  // namespace
}  // namespace kq::test
