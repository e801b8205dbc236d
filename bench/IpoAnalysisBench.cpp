// The IPO analysis tab's costs: both past-year models built from one reply, a board of listings reloaded
// and painted, a sponsor panel switched between its grey-market and first-day views, and the financial
// analysis with its five charts open redrawn. The replies are
// made here in the local market's shapes (changes as numbers, numeric text, "--", null and missing, dates
// with a time). Offscreen, with its own main.

#include "features/ipo/core/HKNSDishRoadCompanyModel.h"
#include "features/ipo/core/HKNSDishRoadOneYearModel.h"
#include "features/ipo/ui/HKNSDishBoardView.h"
#include "features/ipo/ui/KQFinanceAnalyseViewController.h"
#include "features/ipo/ui/KQHKDishRoadCompanyVC.h"
#include "foundation/AppSetting.h"
#include "support/QuietPort.h"

#include <QImage>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using namespace kq;
using nlohmann::json;

// The same seed gives the same change, so runs are comparable. `seed * 37 % 41` scatters values
// over 0 to 40, which shift and scale to -20.55 to 34.25: seed 0 gives -20.55 and seed 2 gives
// 24.66.
json changeOf(size_t seed) {
    const double value = (static_cast<double>((seed * 37) % 41) - 15.0) * 1.37;
    // The last digit of the seed picks the JSON kind. Out of ten consecutive seeds, two give
    // numeric text (seed 1 is "30.140"), one "--", one null and six a plain number, so a reader of
    // the reply has to cope with all four.
    switch (seed % 10) {
    case 1:
    case 3:
        return fmt::format("{:.3f}", value);
    case 5:
        return "--";
    case 7:
        return nullptr;
    default:
        return value;
    }
}

// Rows walk through twelve months from July 2019, one month per row, and stay within the StartDate
// and EndDate given below. Codes repeat after 1000 rows, so a 2000-row reply holds each code
// twice.
json replyOf(size_t rows) {
    json data = json::array();
    for (size_t i = 0; i < rows; ++i) {
        // Months 0 to 5 become July to December 2019, and 6 to 11 become January to June 2020:
        // month 6 gives (6 + 6) % 12 + 1 = 1. Days stop at 27 for the result and 28 for the
        // listing, so February dates stay valid.
        const int month = static_cast<int>(i % 12);
        const int year = month < 6 ? 2019 : 2020;
        const int number = (month + 6) % 12 + 1;
        json row = {{"code", fmt::format("E{:05d}", 8000 + i % 1000)},
                    {"name", "新股"},
                    {"ResultDate", fmt::format("{}-{:02d}-{:02d} 00:00:00", year, number, 1 + i % 27)},
                    {"listeddate", fmt::format("{}-{:02d}-{:02d} 09:30:00", year, number, 2 + i % 27)},
                    {"industry", "软件服务"},
                    {"subscribed", "120"},
                    {"graypricechg", changeOf(i)},
                    {"fistdaychg", changeOf(i + 3)}};
        // Every thirteenth row, starting with row 0, lacks the key altogether, which is a
        // different case from a null value. The offset of 3 above also keeps a row's two changes
        // from being the same kind throughout: row 2 has a number and "--".
        if (i % 13 == 0) row.erase("fistdaychg");
        data.push_back(std::move(row));
    }
    return {{"result", 1},
            {"msg", ""},
            {"StartDate", "2019-07-01 00:00:00"},
            {"EndDate", "2020-06-30 00:00:00"},
            {"data", std::move(data)}};
}

void BM_PastYearModelsOf2000Rows(benchmark::State& state) {
    const json reply = replyOf(2000);
    for (auto _ : state) {
        auto both = HKNSDishRoadOneYearModel::bothModelsWithResult(reply);
        // Summing a figure from each model keeps both results in use, so the compiler can't drop
        // either.
        benchmark::DoNotOptimize(both.anpan.up + both.shouri.up);
    }
}
BENCHMARK(BM_PastYearModelsOf2000Rows)->Unit(benchmark::kMillisecond);

void BM_BoardOf500ListingsReloadedAndPainted(benchmark::State& state) {
    const auto company = HKNSDishRoadCompanyModel::initWithDict(replyOf(500));
    const auto rows = std::make_shared<const std::vector<HKNSDishRoadCellModel>>(company.models);
    HKNSDishBoardView board;
    board.resize(295, 150);
    QImage canvas(295, 150, QImage::Format_ARGB32_Premultiplied);
    bool anpan = true;
    for (auto _ : state) {
        board.setItems(rows);
        // The flag flips on each pass, beginning with false, so the reported time averages the two
        // views.
        board.setAnpan(anpan = !anpan);
        board.reloadData();
        board.render(&canvas);
        benchmark::DoNotOptimize(canvas.bits());
    }
    state.counters["cells"] = static_cast<double>(board.numberOfItems());
}
BENCHMARK(BM_BoardOf500ListingsReloadedAndPainted)->Unit(benchmark::kMillisecond);

void BM_PanelOf60ListingsSwitched(benchmark::State& state) {
    const json reply = replyOf(60);
    KQHKDishRoadCompanyVC panel(AppSetting::defaultSetting());
    panel.view()->resize(321, KQHKDishRoadCompanyVC::kHeight);
    // The record arrives as a reply to the name chosen, without a server.
    panel.popUpButton()->addItem("A");
    panel.popUpButton()->setCurrentIndex(0);
    // The reply is handed over under the name just selected, "A", so it matches the panel's
    // current choice.
    panel.takeReply("A", 0, reply);
    QImage canvas(321, KQHKDishRoadCompanyVC::kHeight, QImage::Format_ARGB32_Premultiplied);
    // Segments alternate 1, 0, 1, 0, so successive passes ask for different views.
    int64_t segment = 1;
    for (auto _ : state) {
        panel.segmentControl()->buttonAction(segment);
        segment = 1 - segment;
        panel.view()->render(&canvas);
        benchmark::DoNotOptimize(canvas.bits());
    }
    state.counters["listings"] = static_cast<double>(panel.boardView()->itemCount());
}
BENCHMARK(BM_PanelOf60ListingsSwitched)->Unit(benchmark::kMillisecond);

// One seed shifts all four figures together. A seed of -5 gives 3, 25, 0.05 and an income of
// -20,000,000.
json financeYearOf(int year, double seed) {
    return {{"Year", year},
            {"ROEValue", 8 + seed},
            {"GrossValue", 30 + seed},
            {"NetRateValue", 0.1 + seed / 100},
            {"IncomeValue", seed * 4'000'000}};
}

// Four companies and the industry over five years, one company lacking a year, a negative margin.
json financeReplyOf() {
    json data = json::array();
    for (int company = 0; company < 4; ++company) {
        json years = json::array();
        for (int year = 2015; year <= 2019; ++year) {
            // Company 1 is left with 2015, 2016, 2018 and 2019, so its list is shorter than the
            // others and can't be matched to them by position.
            if (company == 1 && year == 2017) continue;
            // The seeds are 0, 3.5, -5 and 10.5 for companies 0 to 3, the same in every year.
            years.push_back(financeYearOf(year, company * 3.5 - (company == 2 ? 12 : 0)));
        }
        data.push_back({{"Code", fmt::format("E0{}", 8100 + company)},
                        {"ShortName", fmt::format("公司{}", company)},
                        {"PEValue", 12.5 + company * 4},
                        {"ModelType", 1},
                        {"list", std::move(years)}});
    }
    json industry = json::array();
    // The industry's years run from 2019 down to 2015, opposite to the companies' order.
    for (int year = 2019; year >= 2015; --year)
        industry.push_back(financeYearOf(year, 2));
    data.push_back({{"Code", "B1"},
                    {"ShortName", "行业平均"},
                    {"PEValue", 18},
                    {"ModelType", 3},
                    {"list", std::move(industry)}});
    return {{"result", 1}, {"msg", ""}, {"data", std::move(data)}};
}

void BM_FiveFinanceChartsRedrawn(benchmark::State& state) {
    // The controller is built on the object this pointer owns, so it is declared first and
    // destroyed last.
    const auto reference = test::quietPort();
    KQFinanceAnalyseViewController finance(*reference);
    finance.view()->resize(321, 1600);
    for (size_t tag = 1; tag < KQFinanceAnalyseViewController::kSectionCount; ++tag)
        finance.foldControlAction(tag);
    // The reply arrives for the code shown, without a server.
    finance.acceptReply(finance.stockCode(), financeReplyOf());
    // The height is taken again once the sections are toggled and the reply is in, replacing the
    // provisional 1600.
    finance.view()->resize(321, finance.contentHeight());
    QImage canvas(321, FinanceAnalyseBaseView::kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The charts are painted over one another on a canvas one chart high. The section tag
        // doubles as the `FinanceMetric` value, so the two numberings must stay aligned.
        for (size_t tag = 0; tag < KQFinanceAnalyseViewController::kSectionCount; ++tag) {
            finance.chart(static_cast<FinanceMetric>(tag))->render(&canvas);
        }
        benchmark::DoNotOptimize(canvas.bits());
    }
    // Worked out from the number of years, not counted while painting: five years give 5 * 4 * 4 +
    // 4 = 84.
    state.counters["bars"] = static_cast<double>(finance.series().yearsArray().size() * 4 * 4 + 4);
}
BENCHMARK(BM_FiveFinanceChartsRedrawn)->Unit(benchmark::kMillisecond);

}  // namespace
