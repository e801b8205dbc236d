// One second of the index-futures board on screen under 200 pushes: the all-products tab of four products
// with its 12 quote rows in view (each product's index and two months), every push a last price of one of
// their codes in turn, taken through the board's own push handling (row snapshot, redraw of the rows of the
// code, the flash of a move) and painted as the event loop paints: only the dirty rows, and the flashes'
// frames as the screens' clock runs on 5 ms a push. An iteration is one such second, so its time over one
// second is the share of a core. Offscreen, with its own main for the application object.
#include "QuotePushFixture.h"
#include "features/boards/ui/KQQiZhiViewController.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "platform/ManualClock.h"
#include "ui/OwnerTimers.h"
#include "ui/QuoteTableView.h"

#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPushesASecond = 200;
constexpr auto kPushInterval = std::chrono::milliseconds(1000 / kPushesASecond);

// Counts the rows the table's viewport paints.
class PaintedRows : public QObject {
public:
    explicit PaintedRows(int rowHeight) : m_rowHeight(rowHeight) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
                rows += (rect.height() + m_rowHeight - 1) / m_rowHeight;
        }
        return QObject::eventFilter(watched, event);
    }
    int64_t rows = 0;

private:
    int m_rowHeight;
};

std::filesystem::path writeFuturesList() {
    const auto path = std::filesystem::temp_directory_path() / "kq-bench-FuturesList.txt";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const char* products[][4] = {{"HSI", "EHSI", "EHSIZ6", "EHSIF7"},
                                 {"MHI", "EHSI", "EMHIZ6", "EMHIF7"},
                                 {"HHI", "EHSCEI", "EHHIZ6", "EHHIF7"},
                                 {"MCH", "EHSCEI", "EMCHZ6", "EMCHF7"}};
    int section = 0;
    for (const auto& product : products) {
        out << "[Item" << ++section << "]\r\nName_GB=" << product[0] << "\r\nMainItem=" << product[1]
            << "\r\nMonth1=" << product[2] << ",202612\r\nMonth2=" << product[3] << ",202701\r\n";
    }
    return path;
}

void BM_FuturesBoardSecondOf200PushesPainted(benchmark::State& state) {
    auto clock = std::make_shared<kq::ManualClock>();
    kq::OwnerTimers::setClock(clock);
    auto manager = std::make_shared<kq::bench::RoutingManager>();
    const auto list = writeFuturesList();
    kq::KQQiZhiViewController::Environment environment;
    environment.port = manager;
    environment.futuresListPath = list.string();
    environment.nightSessionPath = (list.parent_path() / "kq-bench-no-EmbedWeb.ini").string();
    environment.windowHeight = [] { return 720.0; };
    auto board = std::make_unique<kq::KQQiZhiViewController>(std::move(environment));
    // The rows' quotes as the page snapshot leaves them, one snapshot a code.
    std::map<std::string, std::shared_ptr<kq::SnapShotInternet>> snapshots;
    for (const auto& row : board->board().dataSource()) {
        if (row->stockCode().empty()) continue;
        auto& snapshot = snapshots[row->stockCode()];
        if (!snapshot) {
            snapshot = std::make_shared<kq::SnapShotInternet>();
            snapshot->setItemCode(row->stockCode());
            snapshot->setPrvClose(19700);
            snapshot->setNominal(19750);
            snapshot->setBuyPrice1(19749);
            snapshot->setSellPrice1(19751);
        }
        row->setSnapshot(snapshot);
    }
    for (const auto& model : board->board().models())
        model->setCorrSnapshot(snapshots[model->stockCode()]);
    kq::QuoteTableView* table = board->tableView();
    board->view()->resize(1400, 600);
    board->view()->show();
    QApplication::processEvents();
    // Twenty rows in view: four products of title, index, two months and the closing row.
    const int chrome = board->view()->height() - table->viewport()->height();
    board->view()->resize(1400, chrome + 20 * table->rowHeight(0));
    QApplication::processEvents();
    board->updateChannel();
    std::vector<std::shared_ptr<kq::VEZ_TTFRAME_DATA_LASTSNAPSHOT>> pushes;
    int step = 0;
    for (int i = 0; i < kPushesASecond; ++i) {
        const auto& code =
            board->subscribeItemCodes()[static_cast<size_t>(i) % board->subscribeItemCodes().size()];
        pushes.push_back(kq::bench::lastPricePush(code, 19750.0f + static_cast<float>((step++ % 7) - 3)));
    }
    PaintedRows painted(table->rowHeight(0));
    table->viewport()->installEventFilter(&painted);
    for (auto _ : state) {
        for (const auto& push : pushes) {
            manager->deliver(push);
            clock->advance(kPushInterval);
            QApplication::processEvents();
        }
    }
    table->viewport()->removeEventFilter(&painted);
    const double pushesRun = static_cast<double>(state.iterations()) * kPushesASecond;
    state.counters["channels"] = static_cast<double>(board->subscribeItemCodes().size());
    state.counters["rows_in_view"] = static_cast<double>(table->rowsInVisibleRect().length);
    state.counters["rows_painted_per_push"] = static_cast<double>(painted.rows) / pushesRun;
    board.reset();
    kq::OwnerTimers::setClock(nullptr);
}
BENCHMARK(BM_FuturesBoardSecondOf200PushesPainted)->Unit(benchmark::kMillisecond);

}  // namespace
