// The IPO analysis tab's costs: both past-year models built from one reply, a board of listings reloaded
// and painted, and a sponsor panel switched between its grey-market and first-day views. The replies are
// made here in the local market's shapes (changes as numbers, numeric text, "--", null and missing, dates
// with a time). Offscreen, with its own main.

#include "features/ipo/core/HKNSDishRoadCompanyModel.h"
#include "features/ipo/core/HKNSDishRoadOneYearModel.h"
#include "features/ipo/ui/HKNSDishBoardView.h"
#include "features/ipo/ui/KQHKDishRoadCompanyVC.h"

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

json changeOf(size_t seed) {
    const double value = (static_cast<double>((seed * 37) % 41) - 15.0) * 1.37;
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

json replyOf(size_t rows) {
    json data = json::array();
    for (size_t i = 0; i < rows; ++i) {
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
        auto gray = HKNSDishRoadOneYearModel::anpanModelWithResult(reply);
        auto firstDay = HKNSDishRoadOneYearModel::shouriModelWithResult(reply);
        benchmark::DoNotOptimize(gray.up + firstDay.up);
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
    KQHKDishRoadCompanyVC panel;
    panel.view()->resize(321, KQHKDishRoadCompanyVC::kHeight);
    // The record arrives as a reply to the name chosen, without a server.
    panel.popUpButton()->addItem("A");
    panel.popUpButton()->setCurrentIndex(0);
    panel.takeReply("A", 0, reply);
    QImage canvas(321, KQHKDishRoadCompanyVC::kHeight, QImage::Format_ARGB32_Premultiplied);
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

}  // namespace
