// Under the ThreadSanitizer build this shows that the time-sharing chart, built again and again from a
// stock's ticks and quote while pushed ticks and last-price frames are applied to the same stock on another
// thread, shares no unguarded data with the receive path: the chart draws from copies and carries prices
// forward over the quiet minutes in its own drawing data, never in the records it was given.

#include "RecordingCanvas.h"
#include "features/chart/core/KlineItemFS.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/model/CHistoryFile.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CStockHandlers.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/ItemTradeTick.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace kq {
namespace {

using test::RecordingCanvas;

constexpr const char* kCode = "E00700";
constexpr int32_t kDay = 20240315;
constexpr int kPushes = 400;

// HHmmss of the tick pushed in round `round`: one every 20 seconds from the open, so the minutes with no
// trade in between leave gaps for the drawing to carry prices over.
int32_t timeOfRound(int round) {
    const int32_t seconds = 9 * 3600 + 30 * 60 + round * 20;
    return (seconds / 3600) * 10000 + (seconds / 60 % 60) * 100 + seconds % 60;
}

float priceOfRound(int round) {
    return 350 + static_cast<float>(round % 17) * 0.2f;
}

// What the screen does on each live read: the stock's minutes and previous close copied into the chart item,
// the range worked out and the day drawn. The number of price-line points drawn, or 0 when nothing was.
size_t buildAndDraw(CHistoryFile& engine, CStock& stock, KlineItemFS& item) {
    const auto bars = engine.getMinutesData(stock);
    if (!bars) {
        return 0;
    }
    auto points = std::make_shared<KlineItemFS::Points>();
    points->reserve(bars->size());
    for (const auto& bar : *bars) {
        points->push_back(static_cast<const VQMinutesData&>(bar));
    }
    const KlineItemFS::Points given = *points;
    item.setPrevClose(stock.reportData()->prevclose());
    item.setFsData(points);
    item.setDirty(true);
    if (!item.calculateData()) {
        return 0;
    }
    RecordingCanvas canvas;
    item.drawBusinessGraph(canvas);
    // The drawing kept its carried-forward prices to itself.
    for (size_t i = 0; i < given.size(); ++i) {
        EXPECT_EQ((*points)[i].price(), given[i].price()) << i;
        EXPECT_EQ((*points)[i].avg(), given[i].avg()) << i;
    }
    for (const auto& call : canvas.calls) {
        if (call.kind == RecordingCanvas::Kind::Polyline && call.color == KlineItemFS::priceLineColor()) {
            return call.points.size();
        }
    }
    return 0;
}

TEST(TimeSharingPushesTest, ChartRebuiltWhilePushesUpdateTheStock) {
    const auto market = CMarket::initWithMarketType('E', "/nowhere", "HK");
    market->setDate(kDay);
    market->setTime(93000);
    const auto stock = CStock::create(market);
    stock->baseInfo()->setItemcode(std::string(kCode));
    stock->baseInfo()->setSzSecurityType("A");
    stock->reportData()->setPrevclose(349);

    KlineItemFS item(kCode, KlineItem::kModeFull);
    item.setOpenCloseTime({{93000, 120000}, {130000, 160000}});
    item.setJszbType(KlineItemFS::kJszbVolume);
    item.setHostBounds(ChartSize{800, 500});
    CHistoryFile engine;

    std::atomic<bool> done = false;
    std::atomic<int> reads = 0;
    // The receive queue: each push a tick for the pool, then the last-price frame that moves the clock and
    // the report, through the handlers the service calls. Each push waits for the screen to have begun
    // another read, so that reads and pushes overlap all the way through rather than the pushes finishing
    // first.
    std::thread receive([&] {
        int seen = 0;
        for (int round = 0; round < kPushes; ++round) {
            while (reads.load() == seen) {
                std::this_thread::yield();
            }
            seen = reads.load();
            auto tick = std::make_shared<ItemTradeTick>();
            tick->setTickId(round + 1);
            tick->setItemCode(std::string(kCode));
            tick->setDate(kDay);
            tick->setTime(timeOfRound(round));
            tick->setType(' ');
            tick->setInOutFlag(1);
            tick->setPrice(priceOfRound(round));
            tick->setShares(100);
            tick->setTurnover(100 * priceOfRound(round));
            EXPECT_EQ(stock->appendTickData(tick), 1) << round;

            VEZ_TTFRAME_DATA_LASTSNAPSHOT last;
            last.setItemCode(std::string(kCode));
            last.setDate(kDay);
            last.setTime(timeOfRound(round));
            last.setNominal(priceOfRound(round));
            last.setShare(static_cast<float>(100 * (round + 1)));
            last.setTurnover(static_cast<float>(100 * (round + 1)) * 350);
            EXPECT_TRUE(CStockHandlers::onReceiveVEZ_TTFRAME_DATA_LASTSNAPSHOT(*stock, &last)) << round;
        }
        done = true;
    });

    // The screen's reads, while the pushes come and once more after the last.
    int drawn = 0;
    while (!done) {
        ++reads;
        drawn += buildAndDraw(engine, *stock, item) > 0 ? 1 : 0;
    }
    receive.join();
    const size_t points = buildAndDraw(engine, *stock, item);
    EXPECT_GT(points, 0u);
    ASSERT_TRUE(item.fsData());
    // Every minute from the open to the last push's is in the series and ends on the last pushed price.
    const int lastMinutes = (kPushes - 1) * 20 / 60;
    EXPECT_EQ(item.fsData()->size(), static_cast<size_t>(lastMinutes + 1));
    EXPECT_FLOAT_EQ(item.fsData()->back().price(), priceOfRound(kPushes - 1));
    // Every push after the second waited for a read that began after a tick was in: each of those drew.
    EXPECT_GE(drawn, kPushes - 2);
}

}  // namespace
}  // namespace kq
