// The trading window offscreen: building it with every child (placeholders where an area has not installed
// its own), laid out at a desktop size and painted once; and the relayout of a depth-level switch.

#include "features/trade/ui/MainTradeViewController.h"
#include "foundation/AppSetting.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace kq {
namespace {

constexpr int kWidth = 1400;
constexpr int kHeight = 860;

std::unique_ptr<MainTradeViewController> makeWindow() {
    TradeWindowHooks hooks;
    hooks.deliverNotice = [](const UserNotification&) {};
    hooks.showAlert = [](const std::string&) {};
    return std::make_unique<MainTradeViewController>(std::move(hooks));
}

void BM_BuildTradingWindow(benchmark::State& state) {
    for (auto _ : state) {
        auto window = makeWindow();
        window->view()->resize(kWidth, kHeight);
        QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        window->view()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_BuildTradingWindow)->Unit(benchmark::kMillisecond);

void BM_DepthSwitchRelayout(benchmark::State& state) {
    auto window = makeWindow();
    window->view()->resize(kWidth, kHeight);
    window->view()->show();
    QApplication::processEvents();
    bool ten = false;
    for (auto _ : state) {
        ten = !ten;
        window->selection().setTenLevels(ten);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_DepthSwitchRelayout)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kq
