// What the money-flow card of the stock page costs per accepted tick push on a busy day: the quote model
// works the per-minute flow out afresh from 50,000 ticks over the day's 330 trading minutes, the card turns
// it into the running net line and the chart repaints.

#include "features/stockdetail/core/FoudFlowSeries.h"
#include "features/stockdetail/ui/StockDetailOfFoudFlowView.h"
#include "marketdata/model/CHistoryFile.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/ItemTradeTick.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace kq;

constexpr int kHeldTicks = 50000;

// 09:30–12:00 and 13:00–16:00, the market's clock after the close.
std::shared_ptr<CStock> busyStock(const std::shared_ptr<CMarket>& market) {
    market->setDate(20240105);
    market->setTime(161000);
    auto stock = CStock::create(market);
    const auto info = stock->baseInfo();
    info->setItemcode("E00700");
    info->setSzSecurityType("A");
    info->setMinuteTime({VQMinutesTime(93000, 120000), VQMinutesTime(130000, 160000)});
    const std::lock_guard lock(*stock);
    for (int i = 0; i < kHeldTicks; ++i) {
        // Spread evenly over the 330 minutes, prices and sizes across all four order-size classes.
        const int minute = i * 330 / kHeldTicks;
        const int sinceOpen = minute < 150 ? 9 * 60 + 30 + minute : 13 * 60 + minute - 150;
        auto tick = std::make_shared<ItemTradeTick>();
        tick->setTime((sinceOpen / 60) * 10000 + (sinceOpen % 60) * 100 + i % 60);
        tick->setPrice(300.0f + 0.2f * static_cast<float>(i % 50));
        tick->setShares(100.0 * (1 + (i * 7919) % 400));
        tick->setTurnover(tick->shares() * tick->price());
        tick->setInOutFlag(static_cast<int16_t>(i % 2 == 0 ? -1 : 1));
        tick->setType(' ');
        stock->tickPool()->push_back(std::move(tick));
    }
    return stock;
}

void BM_MoneyFlowRecomputeAndPaint(benchmark::State& state) {
    auto market = CMarket::initWithMarketType('E', "/nowhere", "HK");
    auto stock = busyStock(market);
    CHistoryFile engine;
    StockDetailOfFoudFlowView view("E00700");
    view.resize(320, 224);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const auto rows = engine.getMoneyFlowOL(*stock);
        view.showViewData(
            FoudFlowSeries(rows.value_or(std::vector<VQMoneyFlowOL>{}), stock->baseInfo()->minuteTime()));
        QPainter painter(&image);
        view.render(&painter);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["points"] = static_cast<double>(view.series().arrayData().size());
}
BENCHMARK(BM_MoneyFlowRecomputeAndPaint)->Unit(benchmark::kMillisecond);

}  // namespace
