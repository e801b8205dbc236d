// The order ticket's pre-order checks and its maximum sell from the stored holdings.
#include <benchmark/benchmark.h>

#include "features/trade/core/TradeOrderTicketChecks.h"
#include "features/trade/core/TradeOrderTicketHoldings.h"

#include <string>

namespace {

using namespace kq;

// A Hong Kong sell that runs every row but the stops and passes at the last: grid, lot, maximum sell, size,
// the 20-step distance.
TradeOrderTicketChecks::Input fullRun() {
    TradeOrderTicketChecks::Input in;
    in.buy = false;
    in.stockCode = "E00700";
    in.priceText = "388.20";
    in.quantityText = "1000";
    in.market = TradeOrderMarket::kHongKong;
    in.reportLot = 100;
    in.nominal = Decimal::fromString("388.4");
    in.maxSell = 5000;
    in.org = "KQLM";
    in.steps = TradeOrderTicketNumbers::hongKongTableA();
    return in;
}

void BM_TicketCheckRun(benchmark::State& state) {
    const auto input = fullRun();
    for (auto _ : state) {
        const auto result = TradeOrderTicketChecks::run(input, [](const std::string&) { return true; });
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_TicketCheckRun);

void BM_MaxSellFromHoldings(benchmark::State& state) {
    TradeRecords rows;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto row = std::make_shared<TradeStuctData>();
        row->setStock_code(std::to_string(10000 + i));
        row->setQty_sellable(std::to_string(100 * (i + 1)));
        rows.push_back(std::move(row));
    }
    // The last row: the whole list is walked.
    const std::string code = std::to_string(10000 + count - 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(sellableQuantityOf(rows, code));
    }
}
BENCHMARK(BM_MaxSellFromHoldings)->Arg(2000);

}  // namespace
