// Repaint of a 400-row, 20-column quote table after pushes: each push changes a price, reloads its row and
// flashes the price's cell, then the window repaints synchronously on the offscreen platform, either what the
// pushes damaged or (the yardstick, as before damage) the whole viewport.
#include "PixelCounter.h"
#include "ui/KQBaseView.h"
#include "ui/ThemeColors.h"
#include "ui/Window.h"
#include "ui/quotes/KQBaseTableViewController.h"

#include <QApplication>
#include <QPaintEvent>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 400;
constexpr int kColumns = 20;

class QuoteBenchScreen : public kq::KQBaseTableViewController {
public:
    // A push: one cell's value moves, its row is reloaded and the cell flashes.
    void push(int64_t row, int column, double move) {
        auto& prices = std::any_cast<std::vector<double>&>(dataSource()[static_cast<size_t>(row)]);
        prices[static_cast<size_t>(column)] += move;
        tableView()->refreshRows(row, 1);
        tableView()->flashCell(row, "c" + std::to_string(column), kq::KQBaseView::riseColor());
    }

    // Every other column's texts a point smaller, as cells shrunk to fit their column paint them.
    bool twoFontSizes = false;

    QuoteBenchScreen() {
        for (int i = 0; i < kRows; ++i) {
            dataSource().emplace_back(std::vector<double>(kColumns, 100.0 + i * 0.25));
        }
    }

protected:
    void initialize() override {
        for (int c = 0; c < kColumns; ++c) {
            columnIdentifyArray.push_back("c" + std::to_string(c));
        }
        KQBaseTableViewController::initialize();
    }
    QString tableColumnConfigWithIdentifier(const std::string& identifier, kq::TableColumn& column) override {
        column.width = 64;
        return QString::fromStdString(identifier);
    }
    void updateQuartzCellView(kq::KQTableCellViewLayer& cell, const std::string& identifier,
                              int64_t row) override {
        const auto& prices =
            std::any_cast<const std::vector<double>&>(dataSource()[static_cast<size_t>(row)]);
        cell.setAlignment(kq::KQTableCellViewLayer::kAlignmentRight);
        cell.setColor(row % 2 ? m_rise : m_fall);
        const size_t column = std::stoul(identifier.substr(1));
        if (twoFontSizes && column % 2) cell.setFontSize(kq::KQTableCellViewLayer::kDefaultFontSize - 1);
        cell.setString(column == 0 ? QString::number(row) : QString::number(prices[column], 'f', 3));
    }

private:
    QColor m_rise = kq::ThemeColors::colorWithName("g-red");
    QColor m_fall = kq::ThemeColors::colorWithName("g-green");
};

using kq::bench::PixelCounter;

// The screen in a window of 25 visible rows, laid out and painted once.
struct ShownScreen {
    explicit ShownScreen(bool whole) {
        window.resize(kColumns * 64, 24 + 25 * kq::QuoteTableView::kRowHeight);
        window.setContentViewController(&screen);
        window.show();
        QApplication::processEvents();
        screen.tableView()->setRepaintsWholeViewport(whole);
        screen.tableView()->viewport()->installEventFilter(&counter);
    }
    // What the pushes left to repaint, painted now: the whole viewport in the yardstick, else, as the event
    // loop's next pass would, the table's comparison of the refreshed rows and the damage it asked for.
    void repaint(bool whole) {
        if (whole) {
            screen.tableView()->viewport()->repaint();
        } else {
            QCoreApplication::sendPostedEvents(screen.tableView());
            QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
        }
    }

    QuoteBenchScreen screen;
    kq::Window window;
    PixelCounter counter;
};

// One push per visible row (25 prices change and flash), then the frame: by damage the 25 changed cells, in
// the yardstick the 500 cells in view.
void BM_RepaintAfterOnePushPerVisibleRow(benchmark::State& state) {
    const bool whole = state.range(0) != 0;
    ShownScreen shown(whole);
    kq::QuoteTableView* table = shown.screen.tableView();
    const auto visible = table->rowsInVisibleRect();
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        for (int64_t row = visible.location; row < visible.location + visible.length; ++row) {
            shown.screen.push(row, 3, tick % 2 ? 0.001 : -0.001);
        }
        shown.repaint(whole);
    }
    state.counters["visible_rows"] = static_cast<double>(visible.length);
    state.counters["cells"] = static_cast<double>(visible.length * kColumns);
    state.counters["pixels_per_frame"] = static_cast<double>(shown.counter.pixels) /
                                         static_cast<double>(std::max<int64_t>(shown.counter.paints, 1));
}
BENCHMARK(BM_RepaintAfterOnePushPerVisibleRow)
    ->ArgName("whole")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// The whole viewport repainted with its texts in two font sizes, column by column: the cells' fonts and the
// shapes of their texts are kept for each size, not made again at each change of size.
void BM_WholeViewportInTwoFontSizes(benchmark::State& state) {
    ShownScreen shown(true);
    shown.screen.twoFontSizes = true;
    for (auto _ : state) {
        shown.repaint(true);
    }
}
BENCHMARK(BM_WholeViewportInTwoFontSizes)->Unit(benchmark::kMillisecond);

// The pixels one frame repaints after `changed` cells changed and flashed (spread over the rows in view, one
// column after another), and its time: by damage they follow the cells, the yardstick repaints the viewport.
void BM_PixelsRepaintedPerFrame(benchmark::State& state) {
    const auto changed = static_cast<int>(state.range(0));
    const bool whole = state.range(1) != 0;
    ShownScreen shown(whole);
    const auto visible = shown.screen.tableView()->rowsInVisibleRect();
    const int rows = static_cast<int>(visible.length);
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        for (int cell = 0; cell < changed; ++cell) {
            shown.screen.push(visible.location + cell % rows, 1 + (cell / rows) * 2,
                              tick % 2 ? 0.001 : -0.001);
        }
        shown.counter.pixels = 0;
        shown.counter.paints = 0;
        shown.repaint(whole);
    }
    state.counters["changed_cells"] = changed;
    state.counters["pixels_per_frame"] = static_cast<double>(shown.counter.pixels);
    state.counters["paints"] = static_cast<double>(shown.counter.paints);
}
BENCHMARK(BM_PixelsRepaintedPerFrame)
    ->ArgNames({"changed_cells", "whole"})
    ->ArgsProduct({{1, 5, 40}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
