#include "ScreenTest.h"
#include "features/chart/ui/ChartUserSetting.h"
#include "features/chart/ui/ChartViewController.h"
#include "features/chart/ui/KlineViewController.h"
#include "features/chart/ui/TimeSharingViewController.h"
#include "support/QuietPort.h"

#include "features/chart/core/KlineIndicatorChoice.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "foundation/FileManager.h"
#include "foundation/KlineSetting.h"
#include "marketdata/model/CHistoryFile.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/DayBarDiao.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/model/records/THongKongPowerClass.h"
#include "marketdata/quotes/KQHistoryBarCache.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQRDSDataManager.h"

#include <QSignalSpy>

#include <cstring>
#include <filesystem>

namespace kq {
namespace {

// A stored 36-byte day bar: int32 date, floats open, high, low, close, doubles share and turnover.
std::shared_ptr<DayBarDiao> storedBar(int32_t date, float price) {
    Bytes record(36, 0);
    const float prices[] = {price, price, price, price};
    const double share = 1000;
    std::memcpy(record.data(), &date, 4);
    std::memcpy(record.data() + 4, prices, sizeof prices);
    std::memcpy(record.data() + 20, &share, 8);
    std::memcpy(record.data() + 28, &share, 8);
    return DayBarDiao::objectWithData(record);
}

// The day chart's bars as its loader makes them, across a stock's 1:2 split, on a manager that holds the
// stock's ex-rights events.
class ChartAdjustmentTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        FileManager::resetManagerForTesting();
        m_manager = KQRDSDataManager::create();
        auto group = std::make_shared<CMarketGroup>();
        group->addMarketWithType('E', (std::filesystem::path(FileManager::rootPath()) / "market").string(),
                                 "HK");
        group->findMarketWithType('E')->addToStockCopyFromStock(kCode, CStock::create());
        m_manager->cacheManager()->setMarketGroup(group);
        // Two shares for one on the 4th: the bars up to the 3rd are twice today's prices.
        auto split = std::make_shared<THongKongPowerClass>();
        split->sign = 2;
        split->prcety = 1;
        split->parm1 = 1;
        split->parm2 = 1;
        split->fmdt = 20260101;
        split->todt = 20260303;
        m_manager->cacheManager()->stockOfStockCode(kCode)->setHkPowerData({split});
        const auto path = KQHistoryBarCache::dayFilePath(kCode);
        ASSERT_TRUE(path);
        std::filesystem::create_directories(std::filesystem::path(*path).parent_path());
        ASSERT_TRUE(KQHistoryBarCache::writeDays(*path, {storedBar(20260302, 10), storedBar(20260303, 10),
                                                         storedBar(20260304, 5), storedBar(20260305, 5)}));
    }
    void TearDown() override {
        m_manager.reset();
        FileManager::resetManagerForTesting();
        ScreenTest::TearDown();
    }

    std::vector<float> closes(int16_t flag) const {
        std::vector<float> result;
        for (const DayBarDiao& bar :
             ChartViewController::loadDayBars(kCode, flag, m_manager, CHistoryFile::kTypeDay)) {
            result.push_back(bar.close());
        }
        return result;
    }

    static constexpr const char* kCode = "E00001";
    std::shared_ptr<KQRDSDataManager> m_manager;
};

TEST_F(ChartAdjustmentTest, ForwardAdjustmentBringsTheBarsBeforeASplitDown) {
    EXPECT_EQ(closes(0), (std::vector<float>{10, 10, 5, 5}));
    EXPECT_EQ(closes(CHistoryFile::kFlagForward), (std::vector<float>{5, 5, 5, 5}));
}

// The latest trading signal's disc stands beside the bars and writes its price on their scale: a signal at
// the price a bar traded at reads what that bar shows on the adjusted chart, not the price as it traded.
TEST_F(ChartAdjustmentTest, TheSignalsPriceIsOnTheAdjustedBarsScale) {
    AppUser::resetForTesting();
    AppUserPreference::resetForTesting();
    AppUser::defaultUser().setUAPID("7");
    const auto setting = userChartSetting();
    for (const int16_t flag : {int16_t{0}, CHistoryFile::kFlagForward, CHistoryFile::kFlagBackward}) {
        SCOPED_TRACE(flag);
        setting->setFuquanType(flag);
        ASSERT_TRUE(saveUserChartSetting(setting));
        ChartViewController controller(m_manager);
        controller.klineView()->resize(800, 500);
        QSignalSpy loaded(&controller, &ChartViewController::dayBarsLoaded);
        controller.setStock(kCode);
        ASSERT_TRUE(loaded.wait(30000));
        const auto& series = *controller.item()->kline_data();
        ASSERT_EQ(series.size(), 4u);
        const std::pair<int64_t, const char*> traded[] = {
            {20260302, "10"}, {20260303, "10"}, {20260304, "5"}, {20260305, "5"}};
        for (size_t i = 0; i < std::size(traded); ++i) {
            TradingSignalInList signal;
            signal.m_date = traded[i].first;
            signal.m_type = "B";
            signal.m_price = traded[i].second;
            EXPECT_FLOAT_EQ(static_cast<float>(controller.item()->signalPriceOnChart(signal)),
                            series.close(i))
                << traded[i].first;
        }
    }
    AppUserPreference::resetForTesting();
    AppUser::resetForTesting();
}

// Today's bar from the live quote takes the chart's adjustment like the stored bars before it: after the
// split a backward-adjusted chart doubles today's prices too, a forward-adjusted one leaves them.
TEST_F(ChartAdjustmentTest, TodaysLiveBarIsAdjustedLikeTheHistory) {
    AppUser::resetForTesting();
    AppUserPreference::resetForTesting();
    AppUser::defaultUser().setUAPID("7");
    const auto setting = userChartSetting();
    for (const int16_t flag : {CHistoryFile::kFlagBackward, CHistoryFile::kFlagForward}) {
        SCOPED_TRACE(flag);
        setting->setFuquanType(flag);
        ASSERT_TRUE(saveUserChartSetting(setting));
        ChartViewController controller(m_manager);
        controller.klineView()->resize(800, 500);
        QSignalSpy loaded(&controller, &ChartViewController::dayBarsLoaded);
        controller.setStock(kCode);
        ASSERT_TRUE(loaded.wait(30000));
        ItemReport report;
        report.setDate(20260306);
        report.setOpen(5);
        report.setHigh(5.2f);
        report.setLow(4.9f);
        report.setNominal(5.1f);
        report.setShares(5000);
        ASSERT_TRUE(controller.applyQuote(report.report()));
        const auto& series = *controller.item()->kline_data();
        ASSERT_EQ(series.size(), 5u);
        const float scale = flag == CHistoryFile::kFlagBackward ? 2 : 1;
        EXPECT_FLOAT_EQ(series.close(3), 5 * scale);
        EXPECT_FLOAT_EQ(series.close(4), 5.1f * scale);
        EXPECT_FLOAT_EQ(series.high(4), 5.2f * scale);
        EXPECT_FLOAT_EQ(series.low(4), 4.9f * scale);
    }
    AppUserPreference::resetForTesting();
    AppUser::resetForTesting();
}

// The one-day viewer draws the day's traded minutes: from a backward-adjusted day chart it still gets each
// day's traded close, so the day after the split opens on 5, not on the doubled 10.
TEST_F(ChartAdjustmentTest, TheDayViewerTakesTheTradedPreviousClose) {
    AppUser::resetForTesting();
    AppUserPreference::resetForTesting();
    AppUser::defaultUser().setUAPID("7");
    AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityRealTime);
    const auto setting = userChartSetting();
    setting->setFuquanType(CHistoryFile::kFlagBackward);
    ASSERT_TRUE(saveUserChartSetting(setting));
    {
        ChartViewController bars(m_manager);
        TimeSharingViewController minutes(test::quietPort(), AppUser::defaultUser());
        KlineViewController screen(test::quietPort(), bars, minutes, AppUser::defaultUser(), settings());
        screen.view()->resize(900, 600);
        QSignalSpy loaded(&bars, &ChartViewController::dayBarsLoaded);
        screen.setStock(kCode);
        screen.changeTabItem(KlineIndicatorChoice::kTabDay);
        ASSERT_TRUE(loaded.count() > 0 || loaded.wait(30000));
        const auto series = bars.item()->kline_data();
        ASSERT_EQ(series->size(), 4u);
        ASSERT_FLOAT_EQ(series->close(3), 10) << "the chart itself is adjusted";
        std::vector<KQHisOLDayPager::Bar> opened;
        screen.setOpenHisOLViewer([&](const std::vector<KQHisOLDayPager::Bar>& days, int64_t,
                                      const std::string&) { opened = days; });
        screen.onReturnKeyDown(series, 3);
        ASSERT_EQ(opened.size(), 4u);
        auto pager = KQHisOLDayPager::open(opened, 3);
        ASSERT_TRUE(pager);
        EXPECT_FLOAT_EQ(pager->prevClose(), 5);
        pager = KQHisOLDayPager::open(opened, 0);
        EXPECT_FLOAT_EQ(pager->prevClose(), 10) << "the first day's own low";
    }
    AppUserPreference::resetForTesting();
    AppUser::resetForTesting();
}

}  // namespace
}  // namespace kq
