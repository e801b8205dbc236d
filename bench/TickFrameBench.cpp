// Frames of the tick chart drawn into an offscreen image as the view paints them: today's ticks in trade
// order with the volume sub-chart, at 2,000 and at 200,000 ticks. A frame reads only the visible window, so
// the two should cost the same.
#include "features/chart/core/KQKlineItemTick.h"
#include "features/chart/ui/KlineView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace {

using namespace kq;

constexpr int kWidth = 1600;
constexpr int kHeight = 700;

QApplication& application() {
    static int argc = 1;
    static char name[] = "bench_TickFrameBench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// `count` ticks of a seeded walk, two seconds apart.
std::shared_ptr<const KQKlineItemTick::Ticks> ticks(int64_t count) {
    auto list = std::make_shared<KQKlineItemTick::Ticks>();
    list->reserve(static_cast<size_t>(count));
    uint32_t seed = 11;
    float price = 20;
    for (int64_t i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        price = std::max(1.0f, price * (1 + (static_cast<float>(seed >> 8) / 16777216.0f - 0.5f) * 0.002f));
        auto tick = std::make_shared<ItemTradeTick>();
        const int64_t seconds = 9 * 3600 + 30 * 60 + 2 * (i % 20000);
        tick->setDate(20240102);
        tick->setTime(static_cast<int32_t>((seconds / 3600) * 10000 + (seconds / 60 % 60) * 100 + seconds % 60));
        tick->setPrice(price);
        tick->setShares(100 + seed % 10000);
        tick->setInOutFlag(static_cast<int16_t>(seed % 3) - 1);
        list->push_back(std::move(tick));
    }
    return list;
}

// What is handed over before each frame, untimed: nothing; a fresh list of the same records, as a live
// update that brought no tick does; or a fresh list with one tick more, the window following it.
enum class Handover { None, SameTicks, OneMore };

void tickFrame(benchmark::State& state, Handover handover) {
    application();
    KlineView view(KlineItem::kModeFull);
    view.resize(kWidth, kHeight);
    auto item = std::make_shared<KQKlineItemTick>("SH600000", KlineItem::kModeFull);
    item->setJszbType(1);
    item->setPrevClose(20);
    auto list = ticks(state.range(0));
    item->setTickDataWithData(list, false);
    view.setKlineItem(item);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    size_t added = 0;
    for (auto _ : state) {
        if (handover != Handover::None) {
            // The handover is not the frame's.
            state.PauseTiming();
            auto next = std::make_shared<KQKlineItemTick::Ticks>(*list);
            if (handover == Handover::OneMore) {
                // The walk's ticks again, in turn, with their shares varied: a new record each time.
                auto tick = std::make_shared<ItemTradeTick>(*(*list)[added++ % (list->size() - 1)]);
                tick->setShares(tick->shares() + static_cast<int32_t>(added % 7));
                next->push_back(std::move(tick));
            }
            list = next;
            item->setTickDataWithData(list, true);
            state.ResumeTiming();
        }
        QPainter painter(&image);
        view.drawFrame(painter, 1);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// A frame as the view paints it while the ticks stand (the pointer moving over the chart).
void BM_TickFrame(benchmark::State& state) {
    tickFrame(state, Handover::None);
}
BENCHMARK(BM_TickFrame)->Arg(2000)->Arg(200000)->Unit(benchmark::kMillisecond);

// The frame after a live update that brought no new tick: the ticks drawn are the same records.
void BM_TickFrameAfterNewTicks(benchmark::State& state) {
    tickFrame(state, Handover::SameTicks);
}
BENCHMARK(BM_TickFrameAfterNewTicks)->Arg(2000)->Arg(200000)->Unit(benchmark::kMillisecond);

// The frame after one new tick: the window moves on by a slot and the kept layer is drawn again under it.
void BM_TickFrameAfterOneMoreTick(benchmark::State& state) {
    tickFrame(state, Handover::OneMore);
}
BENCHMARK(BM_TickFrameAfterOneMoreTick)->Arg(2000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
