// One last-price push for a held code, against one for a watchlist code: both routed as the service routes
// them, through the same quote book and router. The holdings' push is the controller's whole handling (the
// row repriced, the totals, the market-value notice the account summary hears); the watchlist's is the
// screen's (record, flash mark, the row's reload in view), without the repaint the event loop runs later.
#include "features/trade/account/core/HoldingsController.h"
#include "features/trade/orders/core/OrderListSession.h"
#include "features/watchlist/core/JZVFavorContractModel.h"
#include "features/watchlist/core/JZVFavorContractService.h"
#include "features/watchlist/ui/JZVFavorContractViewController.h"
#include "features/watchlist/ui/PortfolioTableView.h"
#include "foundation/AppUser.h"
#include "foundation/UserTradeAccountInfor.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/model/records/ItemReport.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/service/EchoedCode.h"
#include "marketdata/service/KQQuoteRouting.h"
#include "marketdata/service/KQRDSDataManagerProtocol.h"
#include "marketdata/service/QuoteBook.h"
#include "marketdata/service/QuoteRouter.h"
#include "platform/ManualClock.h"
#include "ui/OwnerTimers.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <bit>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPositions = 200;

// Routes pushes to the subscriptions as the manager would, each with the snapshot it leaves; every code has a
// report with its previous close and currency, as the quote cache holds them.
class HoldingsBenchManager : public kq::KQRDSDataManagerProtocol, public kq::KQQuoteRouting {
public:
    std::shared_ptr<kq::KQSmartCommunicationProtocol> communicator() const override { return nullptr; }
    void setCommunicator(std::shared_ptr<kq::KQSmartCommunicationProtocol>) override {}
    kq::KQSubscription subscribeQuotes(std::vector<std::string> codes, std::vector<int16_t> kinds,
                                       kq::QuoteHandler handler) override {
        return m_router->subscribe(std::move(codes), std::move(kinds), std::move(handler));
    }
    bool sendRequestData(const kq::Bytes&, int32_t) override { return false; }
    void sendRequest(std::shared_ptr<kq::VEZBaseRequest>, const std::string&, std::weak_ptr<void>) override {}
    std::shared_ptr<kq::ItemReport> itemReportOfStockCode(const std::string& code) const override {
        const auto found = m_reports.find(code);
        return found == m_reports.end() ? nullptr : found->second;
    }
    std::optional<std::string> securityTypeOfStockCode(const std::string&) const override {
        return std::nullopt;
    }
    bool hasFinanceDYOfStockCode(const std::string&) const override { return false; }
    bool hasLimitPricesOfStockCode(const std::string&) const override { return false; }

    void addReport(const std::string& code, float prevClose) {
        auto report = std::make_shared<kq::ItemReport>();
        report->setPrevclose(prevClose);
        report->setCurrencyCode("HKD");
        m_reports[code] = std::move(report);
    }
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
    std::map<std::string, std::shared_ptr<kq::ItemReport>> m_reports;
};

// No broker link: the rate table is the one a broker without rates gives.
class HoldingsBenchSession final : public kq::OrderListSession {
public:
    std::string currTradeOrg() const override { return "ZVQ"; }
    std::shared_ptr<kq::UserTradeAccountInfor> tradeAccount(std::string_view) const override {
        return nullptr;
    }
    std::shared_ptr<kq::TradeProxy> link(std::string_view) const override { return nullptr; }
    bool isTradeSimulate() const override { return false; }
};

// 11011, 37 bytes from the byte table: length 0, type 4, date 6, time 10, code char[11] 14, last 25,
// volume 29, turnover 33.
std::shared_ptr<kq::VEZ_TTFRAME_DATA_LASTSNAPSHOT> lastPricePush(const std::string& code, float price) {
    std::vector<uint8_t> frame(37, 0);
    const auto put = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            frame[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    put(0, 37);
    const auto type = static_cast<uint16_t>(kq::VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType);
    frame[4] = static_cast<uint8_t>(type & 0xff);
    frame[5] = static_cast<uint8_t>(type >> 8);
    for (size_t i = 0; i < code.size() && i < 11; ++i)
        frame[14 + i] = static_cast<uint8_t>(code[i]);
    put(25, std::bit_cast<uint32_t>(price));
    put(29, std::bit_cast<uint32_t>(1000.0f));
    put(33, std::bit_cast<uint32_t>(price * 1000.0f));
    return kq::VEZ_TTFRAME_DATA_LASTSNAPSHOT::objectWithData(frame);
}

kq::TradeRecords positions(int count) {
    kq::TradeRecords rows;
    for (int i = 0; i < count; ++i) {
        auto row = std::make_shared<kq::TradeStuctData>();
        row->setStock_code(std::to_string(10000 + i));
        row->setMarket_code("HKG");
        row->setQty(std::to_string(100 * (i + 1)));
        row->setQty_sellable(std::to_string(100 * (i + 1)));
        row->setAvg_price("99.5");
        row->setCost_price("99.5");
        row->setStock_name("股票" + std::to_string(i));
        rows.push_back(std::move(row));
    }
    return rows;
}

// The holdings of 200 positions, priced and shown; the pushes go to the middle row, up and down in turn.
// `heard`: the account summary listens to the market-value notice, as it does in the trading window.
void holdingsPush(benchmark::State& state, bool heard) {
    kq::ObserverToken listener;
    size_t notices = 0;
    if (heard) {
        listener = kq::NotificationCenter::defaultCenter().addObserver(
            std::string(kq::HoldingsController::kNotificationUpdateMarketValue),
            [&](const kq::Notification& notice) { notices += notice.userInfo.size(); });
    }
    auto manager = std::make_shared<HoldingsBenchManager>();
    HoldingsBenchSession session;
    size_t redrawn = 0;
    kq::HoldingsController::Hooks hooks;
    hooks.rowsChanged = [&](bool, const std::vector<size_t>& rows) { redrawn += rows.size(); };
    auto holdings = kq::HoldingsController::create(session, manager, hooks);
    const kq::TradeRecords rows = positions(static_cast<int>(state.range(0)));
    std::vector<std::string> codes;
    for (const auto& row : rows) {
        codes.push_back(row->stockCode());
        manager->addReport(codes.back(), 100.0f);
    }
    holdings->appear();
    holdings->ReLoadHoldData(rows);
    holdings->updateChannelWithStockCodes(codes);
    for (const auto& code : codes)
        manager->deliver(lastPricePush(code, 100.5f));
    const std::string& code = codes[codes.size() / 2];
    const auto up = lastPricePush(code, 101.0f);
    const auto down = lastPricePush(code, 99.0f);
    bool rise = false;
    for (auto _ : state) {
        rise = !rise;
        manager->deliver(rise ? up : down);
    }
    holdings->disappear();
    state.counters["positions"] = static_cast<double>(state.range(0));
    benchmark::DoNotOptimize(redrawn);
    benchmark::DoNotOptimize(notices);
}
void BM_HoldingsPush(benchmark::State& state) {
    holdingsPush(state, false);
}
void BM_HoldingsPushHeard(benchmark::State& state) {
    holdingsPush(state, true);
}
BENCHMARK(BM_HoldingsPush)->Arg(kPositions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoldingsPushHeard)->Arg(kPositions)->Unit(benchmark::kMicrosecond);

// The table's part of a push, with the totals kept (changed by the row's difference) and summed afresh over
// every row as each push did before, side by side.
void holdingsTablePush(benchmark::State& state, bool afresh) {
    kq::HoldingsTable table;
    const kq::TradeRecords rows = positions(kPositions);
    table.ReLoadHoldData(rows);
    std::vector<kq::HoldingsTable::Snapshot> snapshots;
    for (const auto& row : rows)
        snapshots.push_back({row->stockCode(), 100.5f, 100.0f});
    table.LoadHoldViewStock(snapshots);
    const std::optional<kq::ResQueryFundingcurrency::RateMap> rates =
        kq::ResQueryFundingcurrency::RateMap{{"HKD", "1"}, {"USD", "7.8"}, {"CNY", "1.08"}};
    const kq::HoldingsTable::QuoteCurrency quoteCurrency = [](const std::string&) {
        return std::string("HKD");
    };
    const std::string code = rows[rows.size() / 2]->stockCode();
    bool rise = false;
    for (auto _ : state) {
        rise = !rise;
        table.applyQuote(code, rise ? 101.0f : 99.0f, 100.0f, true);
        if (afresh) {
            benchmark::DoNotOptimize(table.CalculateMarketvalue(rates, quoteCurrency));
        } else {
            benchmark::DoNotOptimize(table.totals(rates, quoteCurrency));
        }
    }
}
void BM_HoldingsTablePushTotalsKept(benchmark::State& state) {
    holdingsTablePush(state, false);
}
void BM_HoldingsTablePushTotalsAfresh(benchmark::State& state) {
    holdingsTablePush(state, true);
}
BENCHMARK(BM_HoldingsTablePushTotalsKept)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoldingsTablePushTotalsAfresh)->Unit(benchmark::kMicrosecond);

// The watchlist of 200 codes, 20 rows in view; the pushes go to a row in view, up and down in turn.
void BM_WatchlistPush(benchmark::State& state) {
    auto clock = std::make_shared<kq::ManualClock>();
    kq::OwnerTimers::setClock(clock);
    // No user id: the list stays in memory, with no file written and no synchronisation.
    kq::AppUser user;
    auto manager = std::make_shared<HoldingsBenchManager>();
    kq::JZVFavorContractService::Environment storeEnvironment;
    storeEnvironment.user = &user;
    storeEnvironment.manager = manager;
    storeEnvironment.clock = clock;
    auto store = kq::JZVFavorContractService::create(storeEnvironment);
    store->removeContractArrayFromFavor(store->contractsCode());
    std::vector<std::string> codes;
    for (int i = 0; i < kPositions; ++i)
        codes.push_back("E" + std::to_string(10000 + i));
    for (auto it = codes.rbegin(); it != codes.rend(); ++it)
        store->addContractToFavor(*it);
    {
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
        screen.view()->resize(320, 26 + 40 * 20);
        screen.view()->show();
        QApplication::processEvents();
        screen.updateChannel(codes);
        for (const auto& code : codes)
            screen.modelOfCode(code)->setPrvClose(100.0f);
        const auto up = lastPricePush(codes[5], 101.0f);
        const auto down = lastPricePush(codes[5], 99.0f);
        bool rise = false;
        int pushes = 0;
        for (auto _ : state) {
            rise = !rise;
            manager->deliver(rise ? up : down);
            // Each push's flash leaves a timer on the clock: they end as they would 0.8 s later, now and
            // then, so they never pile up (a clock holding a million of them made the end crawl).
            if (++pushes % 256 == 0) {
                state.PauseTiming();
                clock->advance(std::chrono::seconds(1));
                state.ResumeTiming();
            }
        }
        clock->advance(std::chrono::seconds(1));
        QApplication::processEvents();
    }
    kq::OwnerTimers::setClock(nullptr);
}
BENCHMARK(BM_WatchlistPush)->Unit(benchmark::kMicrosecond);

}  // namespace
