// A chart frame of the day-bar chart drawn into an offscreen image, and a live tick without paint: the
// frame must cost in proportion to the visible bars, not to the history behind them.
#include "features/chart/core/ChartSeries.h"
#include "features/chart/core/KQKlineBaseJSZB.h"
#include "features/chart/core/KlineItemPeriod.h"
#include "features/chart/ui/KlineView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <memory>
#include <vector>

namespace {

using namespace kq;

constexpr int kVisible = 1000;
// A drawing area of 2000 points at 2 points a slot: 1000 visible candles.
constexpr int kWidth = 2000 + 62;
constexpr int kHeight = 700;

QApplication& application() {
    static int argc = 1;
    static char name[] = "bench_ChartFrameBench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

std::shared_ptr<const ChartSeries> walk(size_t count) {
    std::vector<DayBarDiao> bars(count);
    float close = 20;
    uint32_t state = 12345;
    for (size_t i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        const float move = (static_cast<float>(state >> 8) / 16777216.0f - 0.5f) * 0.06f;
        const float open = close;
        close = std::max(1.0f, open * (1 + move));
        DayBarDiao& bar = bars[i];
        bar.setDate(20000101 + static_cast<int32_t>(i));
        bar.setOpen(open);
        bar.setHigh(std::max(open, close) * 1.01f);
        bar.setLow(std::min(open, close) * 0.99f);
        bar.setClose(close);
        bar.setShare(1000 + static_cast<double>(state % 100000));
    }
    return ChartSeries::make(bars);
}

struct Chart {
    std::unique_ptr<KlineView> view;
    std::shared_ptr<KlineItemRK> item;
};

// An SMA overlay and three sub-charts: volume, MACD and KDJ.
Chart makeChart(size_t bars) {
    application();
    Chart chart;
    chart.view = std::make_unique<KlineView>(KlineItem::kModeFull);
    chart.view->resize(kWidth, kHeight);
    chart.item = std::make_shared<KlineItemRK>("B600000", KlineItem::kModeFull, 2);
    chart.item->setKlineZBType(0);
    chart.item->setJszbType(KQKlineBaseJSZB::kSubChartVOL | KQKlineBaseJSZB::kSubChartMACD |
                            KQKlineBaseJSZB::kSubChartKDJ);
    chart.view->setKlineItem(chart.item);
    chart.item->setKlineDataWithData(walk(bars), false);
    chart.item->setHostBounds(ChartSize{kWidth, kHeight});
    chart.item->calculateData();
    auto& window = *chart.item->klineWindow();
    window.setCurrentW(2);
    window.setNormalAmount(kVisible);
    window.setLeftCursor(static_cast<int64_t>(bars) - kVisible);
    window.setRightCursor(static_cast<int64_t>(bars) - 1);
    return chart;
}

void BM_Frame(benchmark::State& state) {
    Chart chart = makeChart(static_cast<size_t>(state.range(0)));
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    {
        // The first frame runs MACD and KDJ over the whole series (BM_ColdIndicators); frames after it
        // start from their checkpoints.
        QPainter painter(&image);
        chart.view->drawPass(painter, 1);
    }
    for (auto _ : state) {
        QPainter painter(&image);
        chart.view->drawPass(painter, 1);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["visible"] = static_cast<double>(chart.item->currentCount());
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_LiveTickWithoutPaint(benchmark::State& state) {
    Chart chart = makeChart(static_cast<size_t>(state.range(0)));
    chart.item->setKlineZBType(1);  // the EMA keeps its state per series
    chart.item->calculateData();
    DayBarDiao last = chart.item->kline_data()->bar(chart.item->kline_data()->size() - 1);
    float price = last.close();
    for (auto _ : state) {
        price += 0.01f;
        last.setClose(price);
        last.setHigh(std::max(last.high(), price));
        chart.item->setKlineDataWithData(chart.item->kline_data()->replacingLast(last), true);
        benchmark::DoNotOptimize(chart.item->calculateData());
    }
}
BENCHMARK(BM_LiveTickWithoutPaint)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// Every indicator made afresh over a long history, as when a chart of that history first opens: MACD, KDJ,
// KD and the exponential averages over every bar, the others over the 1,000 visible bars at the end.
void BM_ColdIndicators(benchmark::State& state) {
    const auto series = walk(static_cast<size_t>(state.range(0)));
    auto window = std::make_shared<KLineWindow>(static_cast<int64_t>(series->size()), 2000.0f);
    const size_t left = series->size() - kVisible;
    for (auto _ : state) {
        std::vector<std::unique_ptr<KQKlineBaseJSZB>> indicators;
        for (int64_t type = 0; type <= 5; ++type) {
            indicators.push_back(KQKlineBaseJSZB::klineZBObjectWithType(type));
        }
        for (int64_t bit = 1; bit <= 256; bit <<= 1) {
            indicators.push_back(KQKlineBaseJSZB::jszbObjectWithType(bit));
        }
        for (auto& indicator : indicators) {
            indicator->setKline_data(series);
            indicator->setKlineWindow(window);
            indicator->setCurrent_data(left, kVisible);
            indicator->setFrame({62, 400, 2000, 100});
        }
        // Overlays calculate when asked; sub-charts calculate as they draw, so they draw into a canvas that
        // keeps nothing.
        class NullCanvas : public ChartCanvas {
        public:
            void save() override {}
            void restore() override {}
            void translate(double, double) override {}
            void setAntialiasing(bool) override {}
            double backingScaleFactor() const override { return 1; }
            void fillRects(std::span<const ChartRect>, const ThemeColor&) override {}
            void strokeRects(std::span<const ChartRect>, const ThemeColor&, double) override {}
            void strokeSegments(std::span<const ChartPoint>, const ThemeColor&, double,
                                std::span<const double>) override {}
            void strokePolyline(std::span<const ChartPoint>, const ThemeColor&, double) override {}
            void fillPolygonGradient(std::span<const ChartPoint>, const ThemeColor&, double, double,
                                     double) override {}
            void strokeEllipse(const ChartRect&, const ThemeColor&, double) override {}
            void fillEllipse(const ChartRect&, const ThemeColor&) override {}
            void drawImage(std::string_view, const ChartRect&) override {}
            void drawText(std::string_view, ChartPoint, const ThemeColor&, double) override {}
            ChartSize textSize(std::string_view text, double) override {
                return {7.0 * static_cast<double>(text.size()), 14};
            }
        } canvas;
        for (size_t i = 0; i < indicators.size(); ++i) {
            if (i < 6) {
                benchmark::DoNotOptimize(indicators[i]->caculate());
            } else {
                indicators[i]->draw(canvas);
            }
        }
        benchmark::DoNotOptimize(indicators.data());
    }
}
BENCHMARK(BM_ColdIndicators)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
