// Frames of the time-sharing charts drawn into an offscreen image: the one-day chart of a full day and the
// multi-day chart of eight round-the-clock days.
#include "features/chart/core/KlineItemMultipleFS.h"
#include "features/chart/ui/KlineView.h"
#include "MinuteWalk.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace kq;

constexpr int kWidth = 1600;
constexpr int kHeight = 700;

QApplication& application() {
    static int argc = 1;
    static char name[] = "bench_TimeSharingFrameBench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// `beforeFrame`, when given, runs before each frame and is timed with it.
void paint(KlineView& view, benchmark::State& state, const std::function<void()>& beforeFrame = {}) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        if (beforeFrame) {
            beforeFrame();
        }
        QPainter painter(&image);
        view.drawPass(painter, 1);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// A Hong Kong day of 330 minutes with the volume pane.
void BM_OneDayFrame(benchmark::State& state) {
    application();
    KlineView view(KlineItem::kModeFull);
    view.resize(kWidth, kHeight);
    auto item = std::make_shared<KlineItemFS>("SH600000", KlineItem::kModeFull);
    item->setJszbType(KlineItemFS::kJszbVolume);
    item->setOpenCloseTime({{93000, 120000}, {130000, 160000}});
    auto points = test::minuteWalk(20240102, 9 * 60 + 30, 150, 7);
    auto afternoon = test::minuteWalk(20240102, 13 * 60, 180, 8);
    points.insert(points.end(), afternoon.begin(), afternoon.end());
    item->setPrevClose(20);
    item->setFsData(std::make_shared<const KlineItemFS::Points>(std::move(points)));
    view.setKlineItem(item);
    paint(view, state);
}
BENCHMARK(BM_OneDayFrame)->Unit(benchmark::kMillisecond);

// Eight days of 1,440 minutes each (one session round the clock), volume pane, the range worked out again
// on every frame as the multi-day chart does. With `handOver` the days are handed to the item again before
// each frame, as after a push: the points are carried forward, placed and folded again.
void multiDayFrame(benchmark::State& state, bool handOver) {
    application();
    KlineView view(KlineItem::kModeFull);
    view.resize(kWidth, kHeight);
    auto item = std::make_shared<KlineItemMultipleFS>("SH600000", KlineItem::kModeFull);
    item->setJszbType(KlineItemFS::kJszbVolume);
    item->setHistorySessions([](int32_t) { return FSTimeObject::SessionList{{0, 240000}}; });
    auto days = std::make_shared<KlineItemMultipleFS::Days>();
    for (int d = 0; d < 8; ++d) {
        days->push_back(test::minuteWalk(20240102 + d, 0, 1440, static_cast<uint32_t>(d + 1)));
    }
    item->setPrevClose(20);
    item->setFsDatas(days);
    view.setKlineItem(item);
    if (!handOver) {
        paint(view, state);
        return;
    }
    std::shared_ptr<const KlineItemMultipleFS::Days> shared = days;
    paint(view, state, [&item, &shared] { item->setFsDatas(shared); });
}

void BM_MultiDayFrame(benchmark::State& state) {
    multiDayFrame(state, false);
}
BENCHMARK(BM_MultiDayFrame)->Unit(benchmark::kMillisecond);

void BM_MultiDayFrameAfterPush(benchmark::State& state) {
    multiDayFrame(state, true);
}
BENCHMARK(BM_MultiDayFrameAfterPush)->Unit(benchmark::kMillisecond);

}  // namespace
