// The recommendations screen's two recurring costs: one classic page of 20 subjects parsed from its reply
// body and appended to the classic list (which then paints its visible rows), and one 5-s refresh of a
// 50-stock constituents table (the reply's rows sorted by the current column, shown and painted). Offscreen,
// with its own main for the application object.

#include "features/recommend/core/ResponseSubjectsList.h"
#include "features/recommend/ui/KQRecommendsStockOf_StockView.h"
#include "features/recommend/ui/KQRecommendsStockView.h"
#include "foundation/JsonValue.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "support/QuietPort.h"

#include <QImage>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

using namespace kq;

constexpr int kPageSubjects = 20;
// Also the number of rows in each prepared refresh, and the item count behind the reported rate,
// so changing it alters both.
constexpr int kConstituents = 50;
// The classic list starts again once it holds this many pages, as a screen's would after a reload.
constexpr int kPagesBeforeReload = 20;

// The body is the same on each call. Stock codes step by 7 per subject while a subject holds six,
// so no code repeats on the page: subject 0 has E00001 to E00006, subject 1 starts at E00008.
std::string classicPageBody() {
    nlohmann::json data = nlohmann::json::array();
    for (int i = 0; i < kPageSubjects; ++i) {
        nlohmann::json stocks = nlohmann::json::array();
        for (int k = 0; k < 6; ++k) {
            char code[16];
            std::snprintf(code, sizeof code, "E%05d", 1 + i * 7 + k);
            stocks.push_back(
                {{"code", code}, {"name", "长荣集团"}, {"xj", "12.345"}, {"zdf", k % 2 ? "-1.25" : "3.40"}});
        }
        nlohmann::json labels = nlohmann::json::array();
        // Label counts cycle from 0 to 6, so subjects 0, 7 and 14 carry an empty array and the
        // page mixes rows with and without labels.
        for (int k = 0; k < i % 7; ++k)
            labels.push_back({{"id", k}, {"name", "政策利好"}, {"desc", "d"}, {"logo", ""}});
        data.push_back({{"serialno", "S" + std::to_string(100 + i)},
                        {"name", "新能源汽车"},
                        {"desc", std::string(300, 'x')},
                        {"type", "classic"},
                        {"hit", i % 3 ? nlohmann::json(i * 997) : nlohmann::json(std::to_string(i * 997))},
                        {"prior", 1},
                        {"favor", i},
                        {"ptime", "2026-12-19 09:30:00"},
                        {"stocks", stocks},
                        {"labels", labels},
                        {"id", i},
                        {"stockcount", 6},
                        {"topmost", 0}});
    }
    return nlohmann::json{{"result", 1}, {"msg", ""}, {"data", data}}.dump();
}

void BM_ClassicPageParsedAndAppended(benchmark::State& state) {
    const std::string body = classicPageBody();
    KQRecommendsStockView list(test::quietPort());
    list.resize(KQRecommendsStockView::kWidth, 700);
    list.show();
    KQRecommendsStockView::Subjects shown;
    for (auto _ : state) {
        // Passes hand the list 20, 40 and so on up to 400 subjects; the 21st empties the vector
        // first and shows 20 again. The reported time is thus an average over list lengths, and
        // the clearing is kept off the clock.
        if (shown.size() >= static_cast<size_t>(kPageSubjects * kPagesBeforeReload)) {
            state.PauseTiming();
            shown.clear();
            state.ResumeTiming();
        }
        const auto parsed = JsonValue::parse(body);
        const auto reply =
            Response::objectWithDic<ResponseRecommendStockList>(parsed.value_or(nlohmann::json()));
        shown.insert(shown.end(), reply->m_subjects().begin(), reply->m_subjects().end());
        // The list gets everything accumulated so far, not only the new page, so this step may
        // grow with the number of pages shown.
        list.showData_jingDian(shown);
        // Grabbing renders the widget at once, which puts the painting inside the timed pass; no
        // event loop runs here to do it later.
        const QImage painted = list.grab().toImage();
        benchmark::DoNotOptimize(painted.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kPageSubjects);
}
BENCHMARK(BM_ClassicPageParsedAndAppended)->Unit(benchmark::kMillisecond);

// Codes, names and closes depend only on the row, while the round shifts the prices and
// percentages. Both rounds therefore describe the same stocks at different moments.
KQRecommendsStockOf_StockView::Rows constituentRows(int round) {
    KQRecommendsStockOf_StockView::Rows rows;
    for (int i = 0; i < kConstituents; ++i) {
        auto row = std::make_shared<SnapShotInternet>();
        char code[16];
        std::snprintf(code, sizeof code, i % 2 ? "E%05d" : "B6%05d", 1 + i * 7);
        row->setItemCode(code);
        row->setStockName(i % 3 ? "长荣集团" : "Alpha Holdings");
        const float close = 10.0f + static_cast<float>(i);
        row->setPrvClose(close);
        // The change runs from -10 to 10 percent, and price and percentage use the same expression
        // so that they agree. Row 1 in round 0 has close 11, change 3 and price 11.33. Row 8 wraps
        // from 10 to -10 in round 1, so rows change places when sorted by it.
        row->setNominal(close * (1.0f + static_cast<float>((i * 13 + round) % 21 - 10) / 100.0f));
        row->setZdf(static_cast<float>((i * 13 + round) % 21 - 10));
        rows.push_back(std::move(row));
    }
    return rows;
}

void BM_ConstituentsRefreshOf50Stocks(benchmark::State& state) {
    KQRecommendsStockOf_StockView table(test::quietPort());
    table.view()->resize(900, 600);
    table.view()->show();
    // Both rounds are built before the loop, so making rows is not timed. Alternating them changes
    // every row's percentage at each refresh; repeating one round would hand the table data it
    // already shows.
    const KQRecommendsStockOf_StockView::Rows rounds[2] = {constituentRows(0), constituentRows(1)};
    int round = 0;
    for (auto _ : state) {
        table.onReceiveVEZQueryPageSnapShotResponse(rounds[round++ % 2]);
        const QImage painted = table.view()->grab().toImage();
        benchmark::DoNotOptimize(painted.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kConstituents);
}
BENCHMARK(BM_ConstituentsRefreshOf50Stocks)->Unit(benchmark::kMillisecond);

}  // namespace
