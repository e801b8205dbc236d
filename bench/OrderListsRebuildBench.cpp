// Rebuild of today's orders: filter the stored reply, sort by the chosen column, reset the table model and
// read the cells of one screenful, as a pushed order makes the list do.
#include <benchmark/benchmark.h>

#include "features/trade/orders/core/OrderListSession.h"
#include "features/trade/orders/core/TodayOrderRules.h"
#include "features/trade/orders/core/TradeListCells.h"
#include "features/trade/orders/core/TradeListQueries.h"
#include "features/trade/orders/ui/TradeListPane.h"
#include "foundation/AppUser.h"
#include "trade/link/TradeInstancetype.h"

#include <string>

namespace {

using namespace kq;

TradeRecords makeOrders(size_t count) {
    TradeRecords records;
    for (size_t i = 0; i < count; ++i) {
        auto order = std::make_shared<TradeStuctData>();
        order->setOrder_id(std::to_string(10000000 + (i * 7919) % count));
        order->setStock_code(std::to_string(1 + i % 3000));
        order->setStock_name("Security " + std::to_string(i % 3000));
        order->setMarket_code(i % 5 == 0 ? "USA" : "HKG");
        order->setOrder_side(i % 2 ? "1" : "2");
        order->setOrder_price(std::to_string(10 + (i % 977) / 10.0));
        order->setOrder_qty(std::to_string(100 * (1 + i % 20)));
        order->setFilled_qty(std::to_string(100 * (i % 3)));
        order->setOrder_status(std::to_string(1 + i % 4));
        order->setTrade_type("2");
        order->setOrder_date("2026/12/18");
        order->setOrder_time("09:" + std::to_string(10 + (i * 13) % 50) + ":" + std::to_string(10 + i % 50));
        records.push_back(std::move(order));
    }
    return records;
}

void BM_RebuildTodayOrders(benchmark::State& state) {
    const TradeRecords stored = makeOrders(static_cast<size_t>(state.range(0)));
    // The application's view of the user, over a registry with no session: the rebuild asks no broker.
    TradeInstancetype sessions;
    const auto session = OrderListSession::app(sessions, AppUser::defaultUser(), nullptr);
    TodayOrderList list(*session);
    TradeListTableModel model(list);
    model.setColumns(TradeListColumns::columnsForList(TradeListKind::TodayOrders, "KQLM"));
    list.onRowsChanged = [&] { model.reload(); };
    const int32_t filter = static_cast<int32_t>(state.range(1));
    for (auto _ : state) {
        list.completeReloadData(TodayOrderRules::GetShowOrderArray(stored, filter));
        // One screenful of cells, as the table reads them after the reset.
        for (int row = 0; row < std::min(13, model.rowCount()); ++row) {
            for (int column = 0; column < model.columnCount(); ++column) {
                benchmark::DoNotOptimize(model.data(model.index(row, column), Qt::DisplayRole));
            }
        }
    }
    state.counters["rows"] = static_cast<double>(list.rows().size());
}
BENCHMARK(BM_RebuildTodayOrders)
    ->Args({10, TodayOrderRules::kShowAll})
    ->Args({1000, TodayOrderRules::kShowAll})
    ->Args({2000, TodayOrderRules::kShowAll})
    ->Args({10000, TodayOrderRules::kShowAll})
    ->Args({2000, TodayOrderRules::kShowPending})
    ->Unit(benchmark::kMillisecond);

}  // namespace
