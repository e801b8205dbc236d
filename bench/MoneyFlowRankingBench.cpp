// The money-flow page's two recurring costs on the main thread: one ranking page of 40 stocks parsed from its
// reply body and appended to the all-stocks table (which then paints), and a sort click's reload (the rows
// emptied, the first page of the new order taken and the table painted from its top). The exchange itself
// runs off the main thread and is left out. Offscreen, with its own main for the application object.

#include "features/moneyflow/core/ResponseStockMF.h"
#include "features/moneyflow/ui/KQMoneyFlow_StockBaseViewController.h"
#include "foundation/JsonValue.h"
#include "ui/QuoteTableView.h"

#include <QImage>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

using namespace kq;

constexpr int kPageRows = 40;
// The table starts again once it holds this many pages, as after a sort click.
constexpr int kPagesBeforeReset = 10;

std::string rankingPageBody() {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < kPageRows; ++i) {
        char code[16];
        std::snprintf(code, sizeof code, "E%05d", 1 + i);
        const bool up = i % 3 != 0;
        list.push_back({{"Code", code},
                        {"Name", "长荣集团"},
                        {"NetInFlow", up ? "1.23亿" : "-512.30万"},
                        {"Turnover", "3.44亿"},
                        {"RetailNetinflow", "2634.98万"},
                        {"MainNetinflow", up ? "8311.96万" : "-39.83万"},
                        {"Day3Netinflow", "6981.83万"},
                        {"Day5Netinflow", "-9961.64万"},
                        {"Day20Netinflow", "2.05亿"},
                        {"Day3Chgper", "-0.39"},
                        {"Day5Chgper", "4.42"},
                        {"Day20Chgper", up ? "11.86" : "-3.10"}});
    }
    return nlohmann::json{{"result", 1}, {"msg", ""}, {"data", {{"list", list}}}}.dump();
}

std::shared_ptr<ResponseStockMF> replyOf(const std::string& body) {
    return Response::objectWithDic<ResponseStockMF>(JsonValue::parse(body).value_or(nlohmann::json()));
}

// The all-stocks table, 900 × 600, whose pages chain no further than the one given.
struct RankingTable {
    RankingTable() {
        table.setSegMentType(StockMFRanking::kSegmentAll);
        table.setNumberOfCell(1);
        table.ranking().setPageNmuber(kPageRows);
        table.view()->resize(900, 600);
        table.view()->show();
    }
    void paint() {
        const QImage painted = table.view()->grab().toImage();
        benchmark::DoNotOptimize(painted.constBits());
    }
    KQMoneyFlow_StockBaseViewController table;
};

void BM_PageOf40RowsParsedAndAppended(benchmark::State& state) {
    const std::string body = rankingPageBody();
    RankingTable screen;
    StockMFRanking& ranking = screen.table.ranking();
    for (auto _ : state) {
        if (ranking.rows().size() >= static_cast<size_t>(kPageRows * kPagesBeforeReset)) {
            state.PauseTiming();
            ranking.clean();
            state.ResumeTiming();
        }
        ranking.pageArrived(ranking.pages().generation(), ranking.pages().startIndex(), replyOf(body));
        screen.paint();
    }
    state.SetItemsProcessed(state.iterations() * kPageRows);
}
BENCHMARK(BM_PageOf40RowsParsedAndAppended)->Unit(benchmark::kMillisecond);

void BM_SortClickReloadsTheFirstPage(benchmark::State& state) {
    const std::string body = rankingPageBody();
    RankingTable screen;
    StockMFRanking& ranking = screen.table.ranking();
    for (int i = 0; i < 4; ++i)
        ranking.pageArrived(ranking.pages().generation(), ranking.pages().startIndex(), replyOf(body));
    for (auto _ : state) {
        ranking.clean();
        ranking.pageArrived(ranking.pages().generation(), 0, replyOf(body));
        screen.table.tableView()->scrollToTop();
        screen.paint();
    }
}
BENCHMARK(BM_SortClickReloadsTheFirstPage)->Unit(benchmark::kMillisecond);

}  // namespace
