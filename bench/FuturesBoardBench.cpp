// The index-futures board under a steady stream of pushes: 200 a second spread over the 12 rows on screen
// (the index and the contract months of the all-products tab), each taken into its row's snapshot and the
// eleven cells of the rows of its code computed again, as the repaint of those rows asks for them. The rows
// of other codes are not touched. Reported per push; 200 pushes a second cost 200 times that of one core.

#include "features/boards/core/FuturesBoard.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/service/QuoteSnapshot.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kq;

constexpr uint64_t kSimplified = 1;

std::shared_ptr<KQQiZhiModel> product(const std::string& title, const std::string& index,
                                      const std::vector<std::string>& months) {
    auto model = KQQiZhiModel::create();
    model->setTitle(title);
    model->setStockCode(index);
    std::vector<KQQiZhiStockCodeDate> dates;
    for (const auto& code : months)
        dates.push_back(KQQiZhiStockCodeDate::objectWithString(code + ",202612"));
    model->setCodeDate(std::move(dates));
    return model;
}

void BM_FuturesBoardPushToItsRows(benchmark::State& state) {
    FuturesBoard board;
    board.setModels({product("恒指期货", "EHSI", {"EHSIZ6", "EHSIF7"}),
                     product("国企期货", "EHSCEI", {"EHHIZ6", "EHHIF7"}),
                     product("小型恒指期货", "EHSI", {"EMHIZ6", "EMHIF7"}),
                     product("小型国企期货", "EHSCEI", {"EMCHZ6", "EMCHF7"})});
    board.setDate(202612);
    board.makeDataSource(0);
    std::vector<std::string> codes;
    for (const auto& row : board.dataSource()) {
        if (row->stockCode().empty()) continue;
        auto snapshot = std::make_shared<SnapShotInternet>();
        snapshot->setItemCode(row->stockCode());
        snapshot->setPrvClose(19700);
        snapshot->setNominal(19750);
        snapshot->setBuyPrice1(19749);
        snapshot->setSellPrice1(19751);
        row->setSnapshot(snapshot);
        codes.push_back(row->stockCode());
    }
    std::vector<QuoteUpdate> updates;
    for (size_t i = 0; i < codes.size(); ++i) {
        auto quote = std::make_shared<QuoteSnapshot>();
        quote->values[QuoteSnapshot::Field::kLast] = 19750 + static_cast<float>(i % 5);
        quote->values[QuoteSnapshot::Field::kPrevClose] = 19700;
        quote->fieldVersions[QuoteSnapshot::Field::kLast] = 1;
        QuoteUpdate update;
        update.code = codes[i];
        update.snapshot = quote;
        update.since = 1;
        updates.push_back(std::move(update));
    }
    size_t next = 0;
    size_t cells = 0;
    for (auto _ : state) {
        const QuoteUpdate& update = updates[next++ % updates.size()];
        board.applyQuotePush(update);
        for (const size_t row : board.rowOfStockCode(update.code)) {
            for (const auto column : FuturesBoard::kColumns) {
                benchmark::DoNotOptimize(board.cell(row, column, false, kSimplified));
                ++cells;
            }
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["cells"] =
        benchmark::Counter(static_cast<double>(cells), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FuturesBoardPushToItsRows);

}  // namespace
