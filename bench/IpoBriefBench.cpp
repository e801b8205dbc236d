// The Hong Kong IPO pane's cost of a new code once its brief has come back: the reply body parsed, its
// four sections turned into detail rows, and the detail table emptied, refilled with its cells and row
// heights, and painted. The bodies are the local market's IPO desk's, alternating between two listings (one
// with ten cornerstone investors) as a user moving down the list does. Offscreen, with its own main.

#include "features/ipo/core/HkBriefRows.h"
#include "features/ipo/core/ResponseNewStockBrief.h"
#include "features/ipo/ui/KQIPO_A_MarketContentViewController.h"
#include "localmarket/IpoDesk.h"
#include "support/QuietPort.h"

#include <QImage>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace kq;

void BM_BriefOfANewCodeShown(benchmark::State& state) {
    const localmarket::IpoDesk desk;
    const std::string bodies[] = {
        nlohmann::json{
            {"result", 1}, {"msg", ""}, {"data", desk.briefData(desk.hongKong()[0], "127.0.0.1:1")}}
            .dump(),
        nlohmann::json{
            {"result", 1}, {"msg", ""}, {"data", desk.briefData(desk.hongKong()[11], "127.0.0.1:1")}}
            .dump(),
    };
    const auto reference = test::quietPort();
    KQIPO_A_MarketContentViewController table(*reference);
    table.view()->resize(320, 640);
    QImage canvas(320, 640, QImage::Format_ARGB32_Premultiplied);
    size_t next = 0;
    for (auto _ : state) {
        const auto reply = Response::objectWithDic<ResponseNewStockBrief>(
            nlohmann::json::parse(bodies[next++ % 2], nullptr, false));
        table.removeDataSource();
        table.showData(HkBriefRows::rows(*reply->data()));
        table.view()->render(&canvas);
        benchmark::DoNotOptimize(canvas.bits());
    }
    state.counters["rows"] = static_cast<double>(table.dataSource().size());
}
BENCHMARK(BM_BriefOfANewCodeShown)->Unit(benchmark::kMillisecond);

}  // namespace
