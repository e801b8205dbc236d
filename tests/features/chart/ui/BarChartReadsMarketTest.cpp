#include "ChartMarketTest.h"
#include "marketdata/service/QuoteChannels.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kBarsCode = "E00700";

// The bar chart on its own against the local market's quote and history server, whose market moves only
// when the test ticks it: a shown chart reads its bars (or the quote for today's bar) again for a trade of
// its security and for the minute history it asked for, never for a still market; hidden, it follows
// nothing.
class BarChartReadsMarketTest : public ChartMarketTest {
protected:
    BarChartReadsMarketTest() : ChartMarketTest("bars", 20s, History::Read) {}

    void connectMarkets() override {
        setHongKongMarket();
        ASSERT_TRUE(watchTradesOf(kBarsCode));
    }
    void endScreens() override { m_chart.reset(); }

    std::unique_ptr<ChartViewController> m_chart;
    std::shared_ptr<int> m_channelSender = std::make_shared<int>(0);
};

TEST_F(BarChartReadsMarketTest, AShownChartReadsForTradesAndItsHistoryOnly) {
    struct Case {
        const char* name;
        int32_t minutes;  // 0: the day chart
        // The first load asks for the minute history, whose reply makes one more read.
        int readsToSettle;
    };
    const Case cases[] = {
        {"five-minute bars", 5, 2},
        {"day bars", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_chart = std::make_unique<ChartViewController>(m_manager);
        int loaded = 0;
        QObject::connect(m_chart.get(), &ChartViewController::dayBarsLoaded, [&loaded](int) { ++loaded; });
        m_chart->setChartKind(CHistoryFile::kTypeDay, c.minutes);
        m_chart->view()->resize(900, 500);
        m_chart->view()->show();
        m_chart->setStock(kBarsCode);
        ASSERT_TRUE(m_chart->isReadingLive());
        ASSERT_TRUE(pumpUntil([&] {
            return loaded == 1 && m_chart->cacheReads() >= c.readsToSettle &&
                   !m_chart->item()->kline_data()->isEmpty();
        })) << "no bars were charted";

        // The host's channel brings the security's pushes; its opening frames are heard, then the market
        // stands still.
        const uint64_t heardBefore = m_chart->liveQuotes().updatesHeard();
        sendQuoteChannels(m_manager, {kBarsCode}, true, QuoteChannel::kLevel10, m_channelSender);
        ASSERT_TRUE(pumpUntil([&] { return m_chart->liveQuotes().updatesHeard() > heardBefore; }));
        runFor(300ms);
        const int readsStill = m_chart->cacheReads();
        // Longer than the once-a-second read this chart used to make.
        runFor(1500ms);
        EXPECT_EQ(m_chart->cacheReads(), readsStill) << "a still market was read again";

        const uint64_t trades = tradeWatched(3);
        ASSERT_GT(trades, 0u);
        ASSERT_TRUE(pumpUntil([&] { return m_chart->cacheReads() > readsStill; })) << "a trade was not read";
        // The last of a burst is read once the throttle's interval is over.
        runFor(1000ms);
        EXPECT_LE(static_cast<uint64_t>(m_chart->cacheReads() - readsStill), trades);

        // Hidden, the chart follows nothing: trades make no read.
        m_chart->view()->hide();
        EXPECT_FALSE(m_chart->isReadingLive());
        const int readsHidden = m_chart->cacheReads();
        ASSERT_GT(tradeWatched(2), 0u);
        runFor(300ms);
        EXPECT_EQ(m_chart->cacheReads(), readsHidden);
        sendQuoteChannels(m_manager, {kBarsCode}, false, QuoteChannel::kLevel10, m_channelSender);
        m_chart.reset();
    }
}

}  // namespace
}  // namespace kq::test
