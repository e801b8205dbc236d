// The grey-market day of 08017 once its venue is open, against the local market on its grey-market clock
// (Hong Kong at 16:15, its day session over): the full chart shows the grey-market logo with the venue's
// information source, no longer the session's times, and the day bars mark the grey-market bar.
#include "e2e/LinksStopAtExit.h"
#include "e2e/LocalMarketSession.h"

#include "app/MainScreens.h"
#include "features/chart/ui/ChartViewController.h"
#include "features/chart/ui/KlineView.h"
#include "features/chart/ui/KlineViewController.h"
#include "marketdata/model/records/KQDarkPool.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "platform/Bundle.h"
#include "support/TestSupport.h"
#include "ui/AnpanBadge.h"

#include <QLabel>
#include <QPixmap>
#include <QTest>

#include <unistd.h>

#include <string>

namespace fs = std::filesystem;

namespace kq {
namespace {

using namespace std::chrono_literals;
using e2e::pumpUntil;

constexpr const char* kGreyMarketCode = "E08017";

QImage comparable(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(GreyMarketEndToEndTest, TheOpenVenueShowsTheLogoAndTheDayBarsMarker) {
    const fs::path folder = e2e::freshRunFolder("kq-e2e-grey-market-");
    Bundle::setResourcesPath(kq::test::sourceRoot() / "resources");
    const fs::path localMarket = kq::test::buildRoot() / KQ_LOCALMARKET_BINARY;
    e2e::LocalMarketProcess server(folder, localMarket.c_str(), {"--clock", "greymarket"});
    const auto ready = server.waitUntilReady();
    ASSERT_FALSE(ready.empty()) << "the local market did not start";
    e2e::pointTerminalAt(folder, ready);
    auto delegate = e2e::startTerminal();
    e2e::logInDemo(*delegate);
    ASSERT_TRUE(pumpUntil([&] { return delegate->mainScreens() != nullptr; }, 5min)) << "no main window";
    MainScreens& screens = *delegate->mainScreens();

    // The terminal's own reading of the day: 08017's grey-market day, the venue open.
    const auto& manager = KQRDSDataManager::defaultManager();
    const auto pool = manager->cache()->darkPoolWithStockCode(kGreyMarketCode);
    ASSERT_NE(pool, nullptr) << "no grey-market settings";
    ASSERT_TRUE(
        pool->isDarkPoolToday(kGreyMarketCode, manager->cache()->marketDateWithStockCode(kGreyMarketCode)));
    EXPECT_TRUE(pumpUntil(
        [&] {
            return !pool->beforeOpenTime(kGreyMarketCode,
                                         manager->cache()->marketTimeWithStockCode(kGreyMarketCode));
        },
        5min))
        << "the venue has not opened: market time "
        << manager->cache()->marketTimeWithStockCode(kGreyMarketCode);

    screens.showStock(kGreyMarketCode);
    ASSERT_TRUE(pumpUntil([&] { return screens.chart().stockCode() == kGreyMarketCode; }, 5min))
        << "the chart did not turn to " << kGreyMarketCode;
    auto* fullChart = dynamic_cast<KlineViewController*>(screens.chart().childViewControllers().front());
    ASSERT_NE(fullChart, nullptr);
    KlineView* chart = fullChart->currentKlineView();
    ASSERT_NE(chart, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return chart->isAnPanShown(); }, 5min)) << "no grey-market sign";

    // The logo with the venue's source ("暗   盘   交   易", "信息来源:"), not the caption of the session's
    // times that stands there before the venue opens.
    const auto venue = pool->marketOfStockCode(kGreyMarketCode);
    const std::string info = venue && !venue->info.empty() ? venue->info : KQDarkPool::primaryVenueInfo();
    const QImage shown = comparable(chart->anpanImageView()->pixmap().toImage());
    const auto logo = AnpanBadge::drawAnpanLogo(info, QSizeF(shown.size()));
    const auto caption =
        AnpanBadge::drawAnpanopenTime(pool->getStringOpenTime(kGreyMarketCode), QSizeF(shown.size()));
    ASSERT_TRUE(logo && caption);
    EXPECT_TRUE(shown == comparable(*logo)) << "the sign is not the grey-market logo of " << info;
    EXPECT_FALSE(shown == comparable(*caption)) << "the session's times are shown while the venue is open";

    // The day bars: those before the listing date, tomorrow, are grey-market bars, and the marker stands
    // beside the leftmost of them.
    QTest::mousePress(fullChart->tabButton(KlineIndicatorChoice::kTabDay), Qt::LeftButton, {}, QPoint(2, 2));
    KlineView* dayChart = fullChart->currentKlineView();
    ASSERT_NE(dayChart, nullptr);
    EXPECT_TRUE(pumpUntil([&] { return dayChart->isAnPanSignShown(); }, 5min)) << "no grey-market marker";
    EXPECT_TRUE(dayChart->isAnPanShown()) << "the day bars lost the grey-market sign";

    delegate->applicationWillTerminate();
    EXPECT_TRUE(server.stop());
    e2e::removeRunFolder(folder);
}

}  // namespace
}  // namespace kq
