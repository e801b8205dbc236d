// What the tick card costs per push on a busy day: the live list's redraw and the per-price regrouping, each
// over a security that holds 50,000 ticks.

#include "features/stockdetail/core/JZVTickModel.h"
#include "features/stockdetail/core/PricePointRows.h"
#include "features/stockdetail/core/TickListLayout.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/ItemTradeTick.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace kq;

constexpr int kHeldTicks = 50000;
const std::string kCode = "E00700";

std::shared_ptr<ItemTradeTick> makeTick(int32_t id) {
    auto tick = std::make_shared<ItemTradeTick>();
    tick->setItemCode(kCode);
    tick->setTickId(id % ItemTradeTick::kTickIdModulus);
    tick->setTime(93000 + (id / 20) % 60000);
    // 400 price steps of 0.2 around 350, as a volatile day spreads them.
    tick->setPrice(310.0f + 0.2f * static_cast<float>((id * 7919) % 400));
    tick->setShares(100.0 * (1 + id % 50));
    tick->setTurnover(tick->shares() * tick->price());
    tick->setInOutFlag(static_cast<int16_t>(id % 3 - 1));
    tick->setType(id % 11 == 0 ? 'U' : ' ');
    return tick;
}

std::shared_ptr<CStock> busyStock() {
    auto stock = CStock::create();
    stock->baseInfo()->setItemcode(kCode);
    stock->reportData()->setShares(1e9);
    for (int32_t id = 1; id <= kHeldTicks; ++id) {
        stock->appendTickData(makeTick(id));
    }
    return stock;
}

// One tick push as the live list lives it: the quote model appends the tick, the list takes a copy of the
// whole day under the security's lock and lays out its 20 newest rows.
void BM_LiveTickListPush(benchmark::State& state) {
    auto stock = busyStock();
    JZVTickModel model;
    model.setStockCode(kCode);
    int32_t next = kHeldTicks + 1;
    for (auto _ : state) {
        stock->appendTickData(makeTick(next++));
        model.setPush(true);
        model.setTicksArray(stock->getTickData());
        const auto rows = TickListLayout::rows(model, false);
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["held"] = static_cast<double>(next - 1);
}
BENCHMARK(BM_LiveTickListPush)->Unit(benchmark::kMicrosecond);

// The price-point tab's rebuild after a push: the day's ticks grouped per price, then ordered by price.
void BM_RegroupPrices(benchmark::State& state) {
    auto stock = busyStock();
    for (auto _ : state) {
        const auto table = stock->getTickDataHashTable();
        const auto rows = PricePointRows::pricePointTickData_DicChangeToArray(table);
        benchmark::DoNotOptimize(PricePointRows::calculateAbsMax(rows));
    }
}
BENCHMARK(BM_RegroupPrices)->Unit(benchmark::kMillisecond);

}  // namespace
