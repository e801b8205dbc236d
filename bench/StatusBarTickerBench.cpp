// What the status bar's index ticker costs on the main thread: pushes of the three default indices turned
// into the ticker's items (premium included) and the ticker's row painted, as a busy session brings them.

#include "QuotePushFixture.h"
#include "features/statusbar/ui/CycleInfoShowView.h"
#include "features/statusbar/ui/CycleInfoShowViewController.h"
#include "foundation/AppSetting.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace kq;

const char* const kCodes[] = {"EHSI", "EHSCEI", "EHIFC"};

IndexQuote quoteOf(int i) {
    const float step = static_cast<float>(i % 200) * 0.5f;
    return {25000.0f + step, 100.0f + step, 0.4f + step / 1000, 8.0e10 + i, 1000.0 + i};
}

struct Ticker {
    CycleInfoShowViewController controller{std::make_shared<bench::RoutingManager>(),
                                           AppSetting::defaultSetting()};
    QImage image{900, 24, QImage::Format_ARGB32_Premultiplied};

    Ticker() {
        controller.view()->resize(900, 24);
        controller.setStockIndexCodes({kCodes[0], kCodes[1], kCodes[2]});
        for (int i = 0; i < 3; ++i) {
            controller.applyQuote(kCodes[i], quoteOf(i));
        }
    }
    void paint() {
        QPainter painter(&image);
        controller.showView()->render(&painter);
    }
};

// One push and the frame it asks for.
void BM_IndexPushToFrame(benchmark::State& state) {
    Ticker ticker;
    int i = 0;
    for (auto _ : state) {
        ticker.controller.applyQuote(kCodes[i % 3], quoteOf(i));
        ++i;
        ticker.paint();
        benchmark::DoNotOptimize(ticker.image.constBits());
    }
}
BENCHMARK(BM_IndexPushToFrame);

// 1,000 pushes (a burst the main queue merges into one frame) and the one frame painted after them.
void BM_ThousandPushesOneFrame(benchmark::State& state) {
    Ticker ticker;
    int i = 0;
    for (auto _ : state) {
        for (int n = 0; n < 1000; ++n, ++i) {
            ticker.controller.applyQuote(kCodes[i % 3], quoteOf(i));
        }
        ticker.paint();
        benchmark::DoNotOptimize(ticker.image.constBits());
    }
}
BENCHMARK(BM_ThousandPushesOneFrame)->Unit(benchmark::kMillisecond);

}  // namespace
