// How fast the security master loads and answers, over the synthetic 60,000-row master of the benchmarks.
#include "FixtureSecurityMaster.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kq;
using kq::bench::data;

// The whole load: 18,000 Hong Kong rows from the parsed group file (names decoded and converted), three
// base-information files read and decoded with their board lists, and 2,000 inserted rows.
void BM_LoadSecurityMaster(benchmark::State& state) {
    auto& master = data();
    for (auto _ : state) {
        master.load();
    }
    state.counters["rows"] = static_cast<double>(master.master.count());
}
BENCHMARK(BM_LoadSecurityMaster)->Unit(benchmark::kMillisecond);

void BM_SearchStockByCodeHit(benchmark::State& state) {
    const auto& master = data().master;
    for (auto _ : state) {
        benchmark::DoNotOptimize(master.searchStockByCode("E00700"));
    }
}
BENCHMARK(BM_SearchStockByCodeHit);

void BM_SearchStockByCodeMiss(benchmark::State& state) {
    const auto& master = data().master;
    for (auto _ : state) {
        benchmark::DoNotOptimize(master.searchStockByCode("E99999"));
    }
}
BENCHMARK(BM_SearchStockByCodeMiss);

void BM_SearchStockByKey(benchmark::State& state, const char* key) {
    const auto& master = data().master;
    size_t found = 0;
    for (auto _ : state) {
        const auto rows = master.searchStockByKey(key);
        found = rows.size();
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["results"] = static_cast<double>(found);
}
BENCHMARK_CAPTURE(BM_SearchStockByKey, digits_00700, "00700")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchStockByKey, letters_TX, "TX")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchStockByKey, chinese, "腾讯")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchStockByKey, dotted_700_HK, "700.HK")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchStockByKey, letters_A, "A")->Unit(benchmark::kMicrosecond);

}  // namespace
