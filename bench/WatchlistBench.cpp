// The watchlist screen receiving one last-price push for each of its 400 rows,
// then repainting: the pushes go through the screen's own push handling
// (record, flash mark, row reload) and the window repaints synchronously on
// the offscreen platform, what the pushes damaged or (the yardstick) the
// table's whole viewport.
#include "PixelCounter.h"
#include "features/watchlist/core/JZVFavorContractModel.h"
#include "features/watchlist/core/JZVFavorContractService.h"
#include "features/watchlist/ui/JZVFavorContractViewController.h"
#include "features/watchlist/ui/PortfolioTableView.h"
#include "foundation/AppUser.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/service/EchoedCode.h"
#include "marketdata/service/KQQuoteRouting.h"
#include "marketdata/service/KQRDSDataManagerProtocol.h"
#include "marketdata/service/QuoteBook.h"
#include "marketdata/service/QuoteRouter.h"
#include "platform/ManualClock.h"
#include "ui/OwnerTimers.h"

#include <QApplication>
#include <QPaintEvent>
#include <benchmark/benchmark.h>

#include <bit>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 400;

// Holds the screen's subscription so the pushes can be routed to it as the
// manager would, each with the snapshot it leaves.
class BenchManager : public kq::KQRDSDataManagerProtocol, public kq::KQQuoteRouting {
public:
    std::shared_ptr<kq::KQSmartCommunicationProtocol> communicator() const override { return nullptr; }
    void setCommunicator(std::shared_ptr<kq::KQSmartCommunicationProtocol>) override {}
    // The store's sync records can outlive this manager on the main queue: their end finds the router gone.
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
    // A last-price push, to those that asked for its kind and code.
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

// 11011, 37 bytes from the byte table: length 0, type 4, date 6, time 10, code
// char[11] 14, last 25, volume 29, turnover 33.
std::shared_ptr<kq::VEZ_TTFRAME_DATA_LASTSNAPSHOT> lastPush(const std::string& code, float price) {
    std::vector<uint8_t> frame(37, 0);
    const auto put = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            frame[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    put(0, 37);
    frame[4] = 11011 & 0xff;
    frame[5] = 11011 >> 8;
    for (size_t i = 0; i < code.size() && i < 11; ++i)
        frame[14 + i] = static_cast<uint8_t>(code[i]);
    put(25, std::bit_cast<uint32_t>(price));
    put(29, std::bit_cast<uint32_t>(1000.0f));
    put(33, std::bit_cast<uint32_t>(price * 1000.0f));
    return kq::VEZ_TTFRAME_DATA_LASTSNAPSHOT::objectWithData(frame);
}

using kq::bench::PixelCounter;

// `moves` 1: every push moves its price (up and down in turn), so the rows in view
// flash; 0: every push repeats the price shown, which changes nothing on screen.
void BM_FourHundredRowsOnePushEachThenRepaint(benchmark::State& state) {
    const bool moves = state.range(1) != 0;
    const bool whole = state.range(2) != 0;
    auto clock = std::make_shared<kq::ManualClock>();
    kq::OwnerTimers::setClock(clock);
    // No user id: the list stays in memory, with no file written and no synchronisation.
    kq::AppUser user;
    auto manager = std::make_shared<BenchManager>();
    kq::JZVFavorContractService::Environment storeEnvironment;
    storeEnvironment.user = &user;
    storeEnvironment.manager = manager;
    storeEnvironment.clock = clock;
    auto store = kq::JZVFavorContractService::create(storeEnvironment);
    store->removeContractArrayFromFavor(store->contractsCode());
    std::vector<std::string> codes;
    for (int i = 0; i < kRows; ++i)
        codes.push_back("E" + std::to_string(10000 + i));
    for (auto it = codes.rbegin(); it != codes.rend(); ++it)
        store->addContractToFavor(*it);

    kq::JZVFavorContractViewController::Environment environment;
    environment.store = store;
    environment.manager = manager;
    environment.user = &user;
    environment.securityMaster = [](const std::string& code) {
        auto row = std::make_shared<kq::StockBaseInfor>();
        row->stockCode = code;
        row->stockName = "股票" + code;
        return std::shared_ptr<const kq::StockBaseInfor>(row);
    };
    kq::JZVFavorContractViewController screen(environment);
    // Rows in view: the pushes of the others change their records only.
    screen.view()->resize(320, 26 + 40 * static_cast<int>(state.range(0)));
    screen.view()->show();
    QApplication::processEvents();
    screen.updateChannel(codes);
    for (const auto& code : codes)
        screen.modelOfCode(code)->setPrvClose(100.0f);

    int tick = 0;
    std::vector<std::shared_ptr<kq::VEZ_TTFRAME_DATA_LASTSNAPSHOT>> up;
    std::vector<std::shared_ptr<kq::VEZ_TTFRAME_DATA_LASTSNAPSHOT>> down;
    for (const auto& code : codes) {
        up.push_back(lastPush(code, 101.0f));
        down.push_back(lastPush(code, 99.0f));
    }
    QWidget* viewport = screen.tableView()->tableView()->viewport();
    PixelCounter counter;
    viewport->installEventFilter(&counter);
    int64_t frames = 0;
    for (auto _ : state) {
        ++tick;
        const auto& pushes = tick % 2 || !moves ? up : down;
        for (const auto& push : pushes)
            manager->deliver(push);
        if (whole) {
            viewport->repaint();
        } else {
            QCoreApplication::sendPostedEvents(viewport->window(), QEvent::UpdateRequest);
        }
        ++frames;
        // The flash marks clear as they would 0.8 s later, so every push flashes
        // again.
        state.PauseTiming();
        clock->advance(std::chrono::seconds(1));
        state.ResumeTiming();
    }
    state.counters["rows"] = kRows;
    state.counters["rows_in_view"] = static_cast<double>(state.range(0));
    state.counters["pixels_per_frame"] = static_cast<double>(counter.pixels) / static_cast<double>(frames);
    kq::OwnerTimers::setClock(nullptr);
}
BENCHMARK(BM_FourHundredRowsOnePushEachThenRepaint)
    ->ArgNames({"in_view", "moves", "whole"})
    ->ArgsProduct({{20, kRows}, {1, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
