// Keystroke to the repainted quick-search popover of the main window, over the synthetic 60,000-row master,
// on the offscreen platform. It has its own main for the application object.
#include "FixtureSecurityMaster.h"
#include "features/navigation/ui/KeyboardElvesManager.h"
#include "ui/Popover.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace kq;
using kq::bench::data;

std::string historyPath() {
    return (data().folder / "AppCache.db").string();
}

// The typed key's last character arrives in the toolbar field while the popover shows: text change, search,
// the list model replaced, the selection set, and the popover repainted at once.
void BM_QuickSearchToRepaintedPopover(benchmark::State& state, const char* key) {
    const auto& master = data().master;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    layout->addWidget(field);
    window.resize(600, 400);
    window.show();
    KeyboardElvesManager manager(field, master, historyPath());
    const QString full = QString::fromUtf8(key);
    const QString before = full.left(full.size() - 1);
    field->setText(full);
    QApplication::processEvents();
    Popover* popover = manager.stockSearchPopover();
    for (auto _ : state) {
        state.PauseTiming();
        field->setText(before.isEmpty() ? QStringLiteral("#") : before);
        state.ResumeTiming();
        field->setText(full);
        popover->repaint();
    }
    state.counters["results"] = static_cast<double>(manager.search().count());
    state.counters["built"] = static_cast<double>(manager.search().arry().size());
}
BENCHMARK_CAPTURE(BM_QuickSearchToRepaintedPopover, digits_00700, "00700")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_QuickSearchToRepaintedPopover, digits_7, "7")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_QuickSearchToRepaintedPopover, letters_TX, "TX")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_QuickSearchToRepaintedPopover, letters_A, "A")->Unit(benchmark::kMicrosecond);

}  // namespace
