// The US list's cost of a next page: 30 rows of the local market's listed pages appended to a list that
// already holds 3,000, the table reloaded with its selection kept, and the visible rows painted. Offscreen,
// with its own main.

#include "features/ipo/ui/KQIPO_US_MarketShowViewController.h"
#include "localmarket/IpoListsDesk.h"
#include "marketdata/reference/StockBaseInfroManager.h"

#include <QImage>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace kq;

std::vector<ListedStocksDataModel> pageOfUSRows(const localmarket::IpoListsDesk& desk, size_t first,
                                                size_t count) {
    std::vector<ListedStocksDataModel> rows;
    const size_t listed = desk.listed("mkt_us").size();
    for (size_t i = 0; i < count; ++i)
        rows.push_back(ListedStocksDataModel::fromJson(desk.listedRow("mkt_us", (first + i) % listed)));
    return rows;
}

void BM_PageAppendedToALongList(benchmark::State& state) {
    const localmarket::IpoListsDesk desk;
    const auto base = pageOfUSRows(desk, 0, 3000);
    const auto page = pageOfUSRows(desk, 3000, 30);
    const StockBaseInfroManager securities;
    KQIPO_US_MarketShowViewController list(securities);
    list.view()->resize(800, 560);
    list.applyRows(ListedPager::Outcome::Replace, base);
    list.tableView()->selectRow(0);
    QImage canvas(800, 560, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        list.applyRows(ListedPager::Outcome::Append, page);
        list.view()->render(&canvas);
        benchmark::DoNotOptimize(canvas.bits());
        state.PauseTiming();
        list.dataSource().resize(base.size());
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(base.size() + page.size());
}
BENCHMARK(BM_PageAppendedToALongList)->Unit(benchmark::kMillisecond);

}  // namespace
