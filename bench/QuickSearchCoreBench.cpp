// One keystroke of the quick search without its screen, over the synthetic 60,000-row master: the master's
// search, the market filter and the selection.
#include "FixtureSecurityMaster.h"
#include "features/navigation/core/KQHistorySearchedManager.h"
#include "features/navigation/core/KeyboardElvesSearch.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace kq;
using kq::bench::data;

std::string historyPath() {
    return (data().folder / "AppCache.db").string();
}

// One keystroke: the field's text becomes `key` (upper-cased by the caller), the master is searched, the
// filter applied and the first row selected.
void BM_QuickSearchKeystroke(benchmark::State& state, const char* key) {
    const auto& master = data().master;
    KQHistorySearchedManager history(historyPath());
    KeyboardElvesSearch search(master, history);
    for (auto _ : state) {
        search.searchStockByKey(key);
        benchmark::DoNotOptimize(search.arry().data());
    }
    state.counters["results"] = static_cast<double>(search.count());
    state.counters["built"] = static_cast<double>(search.arry().size());
}
BENCHMARK_CAPTURE(BM_QuickSearchKeystroke, digits_00700, "00700")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_QuickSearchKeystroke, digits_7, "7")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_QuickSearchKeystroke, letters_TX, "TX")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_QuickSearchKeystroke, chinese, "腾讯")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_QuickSearchKeystroke, letters_A, "A")->Unit(benchmark::kMicrosecond);

}  // namespace
