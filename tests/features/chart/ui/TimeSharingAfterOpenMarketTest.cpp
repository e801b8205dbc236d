#include "ChartMarketTest.h"
#include "features/chart/core/KlineItemFS.h"
#include "features/chart/ui/MiniKlineViewController.h"

#include <atomic>
#include <chrono>
#include <set>
#include <string>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

constexpr int kAfterOpenMinutes = 5;
constexpr const char* kAfterOpenHongKongCode = "E00700";
constexpr const char* kAfterOpenTaiwanCode = "W2330";
// Opens flat a little under its previous close in the local market's first minutes.
constexpr const char* kFlatOpenCode = "E00001";

// The local market's session clock a few minutes after the open: the test moves its wall clock minute by
// minute and trades the chart's security in each minute, then opens the chart and lets nothing trade any
// more. What the chart shows comes from the first reply alone.
class TimeSharingAfterOpenMarketTest : public ChartMarketTest {
protected:
    TimeSharingAfterOpenMarketTest() : ChartMarketTest("open", 10s, History::Read) {}

    std::shared_ptr<const localmarket::MarketHours> marketHours() override {
        const auto start = std::chrono::system_clock::now();
        const auto offset = m_offset;
        return std::make_shared<const localmarket::MarketHours>(
            localmarket::MarketHours::Mode::Session,
            [start, offset] { return start + std::chrono::seconds(offset->load()); });
    }
    void connectMarkets() override {
        // The securities charted here.
        setMarkets(
            {{'E', "HK", {kAfterOpenHongKongCode, kFlatOpenCode}}, {'W', "TW", {kAfterOpenTaiwanCode}}});
    }
    void endScreens() override { m_mini.reset(); }

    // Trades `code` in each of the first `minutes` of its session; answers whether every minute had a trade.
    bool tradeTheFirstMinutes(const std::string& code, int minutes = kAfterOpenMinutes) {
        if (!watchTradesOf(code)) return false;
        for (int minute = 0; minute < minutes; ++minute) {
            m_offset->store(minute * 60 + 10);
            const uint64_t before = m_trades;
            for (int round = 0; round < 2000 && m_trades == before; ++round)
                m_quotes->tick(50);
            if (m_trades == before) return false;
        }
        m_offset->store(minutes * 60);
        return true;
    }

    MiniKlineViewController& openMiniChart(const std::string& code) {
        m_mini = std::make_unique<MiniKlineViewController>(m_manager, AppUser::defaultUser(),
                                                           AppSetting::defaultSetting());
        m_mini->setKnownCode([](const std::string&) { return true; });
        m_mini->setRights(
            {[](const std::string&) { return true; }, [](const std::string&) { return false; }});
        m_mini->view()->resize(300, 250);
        m_mini->onItemChangeWithStockCode(code);
        m_mini->view()->show();
        return *m_mini;
    }

    // The distinct minutes of a time-sharing item's points.
    static std::set<int32_t> minutesOf(const std::shared_ptr<KlineItem>& item) {
        std::set<int32_t> minutes;
        const auto* fs = dynamic_cast<const KlineItemFS*>(item.get());
        if (fs && fs->fsData()) {
            for (const auto& point : *fs->fsData())
                minutes.insert(point.time() / 100);
        }
        return minutes;
    }

    std::shared_ptr<std::atomic<int64_t>> m_offset = std::make_shared<std::atomic<int64_t>>(0);
    std::unique_ptr<MiniKlineViewController> m_mini;
};

TEST_F(TimeSharingAfterOpenMarketTest, OpenedAfterTheOpenItShowsEveryMinuteTraded) {
    ASSERT_TRUE(tradeTheFirstMinutes(kAfterOpenHongKongCode));
    openChartScreen(kAfterOpenHongKongCode, m_manager);
    // No trade follows: the minutes come from the first reply.
    EXPECT_TRUE(pumpUntil([&] {
        return minutesOf(m_minutes->item()).size() >= static_cast<size_t>(kAfterOpenMinutes);
    })) << minutesOf(m_minutes->item()).size()
        << " minutes shown";
}

// A Taiwan security is charted in the sessions the terminal gives every market without hours of its own;
// the local market trades it in those.
TEST_F(TimeSharingAfterOpenMarketTest, TheTaiwanMiniChartDrawsTheDaysLine) {
    ASSERT_TRUE(tradeTheFirstMinutes(kAfterOpenTaiwanCode));
    openMiniChart(kAfterOpenTaiwanCode);
    EXPECT_TRUE(pumpUntil([&] {
        return minutesOf(m_mini->item()).size() >= static_cast<size_t>(kAfterOpenMinutes);
    })) << minutesOf(m_mini->item()).size()
        << " minutes shown";
}

// Two minutes traded flat under the close: the stock page's chart and the trade page's mini chart both
// span from the price to the close line, so the price's line lies across the pane from the close line
// instead of on the pane's edge right under it.
TEST_F(TimeSharingAfterOpenMarketTest, AFlatOpenUnderTheCloseSpansToTheClose) {
    ASSERT_TRUE(tradeTheFirstMinutes(kFlatOpenCode, 2));
    openChartScreen(kFlatOpenCode, m_manager);
    openMiniChart(kFlatOpenCode);
    // Ranged on both minutes and the close: the snapshot with the close may come after the minutes.
    const auto ranged = [](const std::shared_ptr<KlineItem>& item) {
        const auto* fs = dynamic_cast<const KlineItemFS*>(item.get());
        return fs && fs->fsData() && fs->fsData()->size() >= 2 && fs->prevClose() > 0 && !fs->isDirty()
                   ? fs
                   : nullptr;
    };
    ASSERT_TRUE(pumpUntil([&] { return ranged(m_minutes->item()) && ranged(m_mini->item()); }));
    for (const KlineItemFS* fs : {ranged(m_minutes->item()), ranged(m_mini->item())}) {
        const float price = fs->fsData()->front().price();
        for (const auto& point : *fs->fsData()) {
            ASSERT_EQ(point.price(), price) << "the market opens flat";
            ASSERT_EQ(point.avg(), price) << "the market opens flat";
        }
        ASSERT_LT(price, fs->prevClose()) << "the market opens under the close";
        const double span = fs->maxValue() - fs->minValue();
        EXPECT_LT(fs->minValue(), price) << fs->mode();
        EXPECT_GT(fs->maxValue(), fs->prevClose()) << fs->mode();
        EXPECT_GT((fs->prevClose() - price) / span, 0.5)
            << "mode " << fs->mode() << ": " << fs->minValue() << " to " << fs->maxValue() << " for " << price
            << " under " << fs->prevClose();
    }
}

}  // namespace
}  // namespace kq::test
