// The margin update graph's cost of one redraw: a history of 200 points (actual and predicted lines, their
// shadings and markers, the read-out) painted into an image of the tab's width, as a mouse movement over the
// plot asks. Offscreen, with its own main.

#include "features/ipo/core/MarginDynamicModel.h"
#include "features/ipo/ui/KQIPOMarginUpdateGraphView.h"
#include "foundation/AppSetting.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace kq;

void BM_MarginGraphRedraw200(benchmark::State& state) {
    std::vector<MarginDynamicNode> nodes;
    for (int i = 0; i < 200; ++i) {
        const double rate = (i - 20) * 0.75;
        nodes.push_back({rate, rate > 0 ? rate * 1.4 + 3 : 0, 0.5 + i * 0.1, "2026-12-18 10:00:00"});
    }
    MarginDynamicModel model;
    model.setNodes(nodes);
    model.setStartDate("2026-12-14 09:00:00");
    model.setEndDate("2026-12-18 16:00:00");
    KQIPOMarginUpdateGraphView graph(AppSetting::defaultSetting());
    graph.resize(321, 252);
    graph.refreshWithModel(model);
    QImage canvas(321, 252, QImage::Format_ARGB32_Premultiplied);
    int64_t index = 0;
    for (auto _ : state) {
        graph.changeDetailWithIndex(index++ % 200);
        canvas.fill(Qt::white);
        graph.render(&canvas);
        benchmark::DoNotOptimize(canvas.constBits());
    }
}
BENCHMARK(BM_MarginGraphRedraw200)->Unit(benchmark::kMillisecond);

}  // namespace
