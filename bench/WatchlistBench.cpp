// The watchlist screen receiving one last-price push for each of its 400 rows,
// then repainting: the pushes go through the screen's own push handling
// (record, flash mark, row reload) and the window repaints synchronously on
// the offscreen platform, what the pushes damaged or (the yardstick) the
// table's whole viewport.
#include "PixelCounter.h"
#include "WatchlistScreenFixture.h"
#include "features/watchlist/ui/PortfolioTableView.h"

#include <QApplication>
#include <QPaintEvent>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kRows = 400;

using kq::bench::PixelCounter;

// `moves` 1: every push moves its price (up and down in turn), so the rows in view
// flash; 0: every push repeats the price shown, which changes nothing on screen.
void BM_FourHundredRowsOnePushEachThenRepaint(benchmark::State& state) {
    const bool moves = state.range(1) != 0;
    const bool whole = state.range(2) != 0;
    // Rows in view: the pushes of the others change their records only.
    kq::bench::WatchlistScreen fixture(kRows, static_cast<int>(state.range(0)));
    auto& screen = *fixture.screen;
    const auto& manager = fixture.manager;
    const auto& clock = fixture.clock;
    const auto& codes = fixture.codes;

    int tick = 0;
    std::vector<std::shared_ptr<kq::VEZ_TTFRAME_DATA_LASTSNAPSHOT>> up;
    std::vector<std::shared_ptr<kq::VEZ_TTFRAME_DATA_LASTSNAPSHOT>> down;
    for (const auto& code : codes) {
        up.push_back(kq::bench::lastPricePush(code, 101.0f));
        down.push_back(kq::bench::lastPricePush(code, 99.0f));
    }
    QWidget* viewport = screen.tableView()->tableView()->viewport();
    PixelCounter counter;
    viewport->installEventFilter(&counter);
    int64_t frames = 0;
    for (auto _ : state) {
        ++tick;
        const auto& pushes = tick % 2 || !moves ? up : down;
        for (const auto& push : pushes)
            manager->deliver(push);
        if (whole) {
            viewport->repaint();
        } else {
            QCoreApplication::sendPostedEvents(viewport->window(), QEvent::UpdateRequest);
        }
        ++frames;
        // The flash marks clear as they would 0.8 s later, so every push flashes
        // again.
        state.PauseTiming();
        clock->advance(std::chrono::seconds(1));
        state.ResumeTiming();
    }
    state.counters["rows"] = kRows;
    state.counters["rows_in_view"] = static_cast<double>(state.range(0));
    state.counters["pixels_per_frame"] = static_cast<double>(counter.pixels) / static_cast<double>(frames);
}
BENCHMARK(BM_FourHundredRowsOnePushEachThenRepaint)
    ->ArgNames({"in_view", "moves", "whole"})
    ->ArgsProduct({{20, kRows}, {1, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
