// One last-price push for a held code, against one for a watchlist code: both routed as the service routes
// them, through the same quote book and router. The holdings' push is the controller's whole handling (the
// row repriced, the totals, the market-value notice the account summary hears); the watchlist's is the
// screen's (record, flash mark, the row's reload in view), without the repaint the event loop runs later.
#include "WatchlistScreenFixture.h"
#include "features/trade/account/core/HoldingsController.h"
#include "features/trade/orders/core/OrderListSession.h"
#include "foundation/UserTradeAccountInfor.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPositions = 200;

using kq::bench::lastPricePush;

// Every code has a report with its previous close and currency, as the quote cache holds them.
void addReport(kq::bench::RoutingManager& manager, const std::string& code, float prevClose) {
    auto report = std::make_shared<kq::ItemReport>();
    report->setPrevclose(prevClose);
    report->setCurrencyCode("HKD");
    manager.addReport(code, std::move(report));
}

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
    auto manager = std::make_shared<kq::bench::RoutingManager>();
    HoldingsBenchSession session;
    size_t redrawn = 0;
    kq::HoldingsController::Hooks hooks;
    hooks.rowsChanged = [&](bool, const std::vector<size_t>& rows) { redrawn += rows.size(); };
    auto holdings = kq::HoldingsController::create(session, manager, hooks);
    const kq::TradeRecords rows = positions(static_cast<int>(state.range(0)));
    std::vector<std::string> codes;
    for (const auto& row : rows) {
        codes.push_back(row->stockCode());
        addReport(*manager, codes.back(), 100.0f);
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
    kq::bench::WatchlistScreen fixture(kPositions, 20);
    const auto& manager = fixture.manager;
    const auto& clock = fixture.clock;
    const auto up = lastPricePush(fixture.codes[5], 101.0f);
    const auto down = lastPricePush(fixture.codes[5], 99.0f);
    bool rise = false;
    int pushes = 0;
    for (auto _ : state) {
        rise = !rise;
        manager->deliver(rise ? up : down);
        // Each push's flash leaves a timer on the clock: they end as they would 0.8 s later, now and then, so
        // they never pile up (a clock holding a million of them made the end crawl).
        if (++pushes % 256 == 0) {
            state.PauseTiming();
            clock->advance(std::chrono::seconds(1));
            state.ResumeTiming();
        }
    }
    clock->advance(std::chrono::seconds(1));
    QApplication::processEvents();
}
BENCHMARK(BM_WatchlistPush)->Unit(benchmark::kMicrosecond);

}  // namespace
