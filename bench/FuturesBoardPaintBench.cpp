// One second of the index-futures board on screen under 200 pushes: the all-products tab of four products
// with its 12 quote rows in view (each product's index and two months), every push a last price of one of
// their codes in turn, taken through the board's own push handling (row snapshot, redraw of the rows of the
// code, the flash of a move) and painted as the event loop paints: only the dirty rows, and the flashes'
// frames as the screens' clock runs on 5 ms a push. An iteration is one such second, so its time over one
// second is the share of a core. Offscreen, with its own main for the application object.
#include "features/boards/ui/KQQiZhiViewController.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/service/EchoedCode.h"
#include "marketdata/service/KQQuoteRouting.h"
#include "marketdata/service/KQRDSDataManagerProtocol.h"
#include "marketdata/service/QuoteBook.h"
#include "marketdata/service/QuoteRouter.h"
#include "platform/ManualClock.h"
#include "ui/OwnerTimers.h"
#include "ui/QuoteTableView.h"

#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <benchmark/benchmark.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPushesASecond = 200;
constexpr auto kPushInterval = std::chrono::milliseconds(1000 / kPushesASecond);

// Routes the pushes to the board's subscriptions as the manager would, each with the snapshot it leaves.
class FuturesBenchManager : public kq::KQRDSDataManagerProtocol, public kq::KQQuoteRouting {
public:
    std::shared_ptr<kq::KQSmartCommunicationProtocol> communicator() const override { return nullptr; }
    void setCommunicator(std::shared_ptr<kq::KQSmartCommunicationProtocol>) override {}
    kq::KQSubscription subscribeQuotes(std::vector<std::string> codes, std::vector<int16_t> kinds,
                                       kq::QuoteHandler handler) override {
        return m_router->subscribe(std::move(codes), std::move(kinds), std::move(handler));
    }
    bool sendRequestData(const kq::Bytes&, int32_t) override { return false; }
    void sendRequest(std::shared_ptr<kq::VEZBaseRequest>, const std::string&, std::weak_ptr<void>) override {}
    std::shared_ptr<kq::ItemReport> itemReportOfStockCode(const std::string&) const override {
        return nullptr;
    }
    std::optional<std::string> securityTypeOfStockCode(const std::string&) const override {
        return std::nullopt;
    }
    bool hasFinanceDYOfStockCode(const std::string&) const override { return false; }
    bool hasLimitPricesOfStockCode(const std::string&) const override { return false; }
    void deliver(const std::shared_ptr<kq::VEZBaseResponse>& response) {
        auto code = kq::echoedCodeOf(*response);
        if (!m_router->wants(response->type(), code)) return;
        kq::QuoteUpdate update{
            response->type(), std::move(code), response, m_book.apply(*response, 0), 0, {}};
        update.since = update.snapshot ? update.snapshot->version : 0;
        m_router->route(update);
    }

private:
    std::shared_ptr<kq::QuoteRouter> m_router = std::make_shared<kq::QuoteRouter>();
    kq::QuoteBook m_book;
};

// The last-snapshot push, 37 bytes: length 0, type 4, date 6, time 10, code char[11] 14, last 25, volume 29,
// turnover 33.
std::shared_ptr<kq::VEZ_TTFRAME_DATA_LASTSNAPSHOT> lastPush(const std::string& code, float price) {
    std::vector<uint8_t> frame(37, 0);
    const auto put = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            frame[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    put(0, 37);
    constexpr auto kType = static_cast<uint16_t>(kq::VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType);
    frame[4] = kType & 0xff;
    frame[5] = kType >> 8;
    for (size_t i = 0; i < code.size() && i < 11; ++i)
        frame[14 + i] = static_cast<uint8_t>(code[i]);
    put(25, std::bit_cast<uint32_t>(price));
    put(29, std::bit_cast<uint32_t>(1000.0f));
    put(33, std::bit_cast<uint32_t>(price * 1000.0f));
    return kq::VEZ_TTFRAME_DATA_LASTSNAPSHOT::objectWithData(frame);
}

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
    auto manager = std::make_shared<FuturesBenchManager>();
    const auto list = writeFuturesList();
    kq::KQQiZhiViewController::Environment environment;
    environment.manager = manager;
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
        pushes.push_back(lastPush(code, 19750.0f + static_cast<float>((step++ % 7) - 3)));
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
