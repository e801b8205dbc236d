// Repaint of a 400-row, 20-column quote table after one push per visible row: each push changes a price and
// flashes its cell, then the table's viewport repaints synchronously on the offscreen platform.
#include "ui/KQBaseView.h"
#include "ui/ThemeColors.h"
#include "ui/Window.h"
#include "ui/quotes/KQBaseTableViewController.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kRows = 400;
constexpr int kColumns = 20;

class QuoteBenchScreen : public kq::KQBaseTableViewController {
public:
    QuoteBenchScreen() {
        for (int i = 0; i < kRows; ++i) {
            dataSource().emplace_back(100.0 + i * 0.25);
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
        const double price = std::any_cast<double>(dataSource()[static_cast<size_t>(row)]);
        cell.setAlignment(kq::KQTableCellViewLayer::kAlignmentRight);
        cell.setColor(row % 2 ? m_rise : m_fall);
        cell.setString(identifier == "c0" ? QString::number(row) : QString::number(price, 'f', 3));
    }

private:
    QColor m_rise = kq::ThemeColors::colorWithName("g-red");
    QColor m_fall = kq::ThemeColors::colorWithName("g-green");
};

void BM_RepaintAfterOnePushPerVisibleRow(benchmark::State& state) {
    QuoteBenchScreen screen;
    kq::Window window;
    window.resize(kColumns * 64, 24 + 25 * kq::QuoteTableView::kRowHeight);
    window.setContentViewController(&screen);
    window.show();
    QApplication::processEvents();
    kq::QuoteTableView* table = screen.tableView();
    const auto visible = table->rowsInVisibleRect();
    const QColor rise = kq::KQBaseView::riseColor();
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        for (int64_t row = visible.location; row < visible.location + visible.length; ++row) {
            auto& price = std::any_cast<double&>(screen.dataSource()[static_cast<size_t>(row)]);
            price += (tick % 2 ? 0.001 : -0.001);
            table->flashCell(row, "c3", rise);
        }
        table->viewport()->repaint();
    }
    state.counters["visible_rows"] = static_cast<double>(visible.length);
    state.counters["cells"] = static_cast<double>(visible.length * kColumns);
}
BENCHMARK(BM_RepaintAfterOnePushPerVisibleRow)->Unit(benchmark::kMillisecond);

}  // namespace
