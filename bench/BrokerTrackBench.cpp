// What broker tracking recomputes on a tick push of its stock: today's top ten of the stock over a busy day's
// ticks, with the tables' cells, and today's estimate on the rows of the brokers holding the stock.
#include "features/brokertrack/core/BrokerHoldingsRows.h"
#include "features/brokertrack/core/BrokerTopTenRows.h"
#include "fixturewriters/Bn2FileWriter.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerResponse.h"
#include "marketdata/messages/history/VEZ_QueryBroker_BrokerHolder.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CStockBrokerSums.h"
#include "marketdata/model/CStockBrokerTally.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/reference/CBnFile.h"
#include "platform/Environment.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

using namespace kq;

constexpr const char* kTrackCode = "E00700";
constexpr int32_t kTrackDay = 20240315;
constexpr int32_t kTrackTicks = 50000;
constexpr int kTrackBrokers = 600;
constexpr const char* kTopTenColumns[] = {"column1", "column2", "column4", "column3", "column5", "column6"};

std::string trackBrokerName(int index) {
    return "BROKER" + std::to_string(index);
}

// One seat per broker, named in a broker-number file of a temporary folder.
const CBnFile& loadTrackBrokerNames() {
    // The benchmark's own table, loaded once for every run of it.
    static CBnFile names;
    static const bool loaded = [] {
        const auto folder =
            std::filesystem::temp_directory_path() / ("kq_brokertrack_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        kq::Environment::setOverride("XDG_CONFIG_HOME", (folder / "config").string());
        fixtures::Bn2FileWriter writer;
        for (int i = 0; i < kTrackBrokers; ++i) {
            const auto number = static_cast<uint16_t>(i + 1);
            writer.ranges.push_back({number, number, static_cast<uint16_t>(i)});
            const std::string name = trackBrokerName(i);
            writer.names.push_back({fixtures::FixtureData(name.begin(), name.end()),
                                    fixtures::FixtureData(name.begin(), name.end()),
                                    fixtures::FixtureData(name.begin(), name.end())});
        }
        const auto bytes = writer.bytes();
        std::ofstream(folder / "HKSTOCK.BN2", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::ofstream(folder / "HKBN3.CSV") << "12,x,y,abc\r\n";
        const bool ok = names.initBrkNameWithPaths(folder / "HKSTOCK.BN2", folder / "HKBN3.CSV");
        std::filesystem::remove_all(folder);
        return ok;
    }();
    benchmark::DoNotOptimize(loaded);
    return names;
}

struct TrackDay {
    std::shared_ptr<CMarket> market = CMarket::initWithMarketType('E', "/bin", "HK");
    std::shared_ptr<CStock> stock = CStock::create(market);
};

// Tick `n` of the day: every tick with a seat, on either side or neither.
std::shared_ptr<ItemTradeTick> trackTick(int32_t n) {
    auto tick = std::make_shared<ItemTradeTick>();
    tick->setTickId(n % ItemTradeTick::kTickIdModulus);
    tick->setItemCode(std::string(kTrackCode));
    tick->setDate(kTrackDay);
    tick->setTime(93000);
    tick->setPrice(350 + static_cast<float>(n % 20) * 0.2f);
    tick->setType(' ');
    tick->setInOutFlag(n % 3 == 0 ? 0 : (n % 3 == 1 ? 1 : -1));
    tick->setShares(100 * (1 + n % 7));
    tick->setTurnover(tick->shares() * tick->price());
    tick->setWBrokerNo(1 + (n * 7) % kTrackBrokers);
    return tick;
}

// A busy day of kTrackTicks ticks.
TrackDay makeTrackDay() {
    TrackDay made;
    made.stock->baseInfo()->setItemcode(std::string(kTrackCode));
    made.market->setDate(kTrackDay);
    for (int32_t n = 1; n <= kTrackTicks; ++n) {
        made.stock->appendTickData(trackTick(n));
    }
    return made;
}

TrackDay& trackDay() {
    static TrackDay day = makeTrackDay();
    return day;
}

// Stock tab `tab` of the top ten: the aggregation and the twenty rows' cells of both tables.
void BM_TopTenOfStock50k(benchmark::State& state) {
    const CBnFile& names = loadTrackBrokerNames();
    CStock& stock = *trackDay().stock;
    const auto tab = static_cast<int16_t>(state.range(0));
    BrokerTopTenRows rows;
    for (auto _ : state) {
        double accuracy = 0;
        rows.setStockRows(CStockBrokerSums::getAllBroker(stock, names, tab, &accuracy));
        for (int side = 0; side < 2; ++side) {
            for (size_t row = 0; row < rows.rowCount(side, true); ++row) {
                for (const char* column : kTopTenColumns) {
                    benchmark::DoNotOptimize(rows.cell(side, column, row, true, tab, 1e9, 350));
                }
            }
        }
        benchmark::DoNotOptimize(accuracy);
    }
    state.SetItemsProcessed(state.iterations() * kTrackTicks);
}
BENCHMARK(BM_TopTenOfStock50k)->ArgName("tab")->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The 600 rows of the brokers holding the stock, one per broker.
BrokerHoldingsRows holdingRows() {
    RDSSD_QueryBrokerResponse reply;
    reply.setType(RDSSD_QueryBrokerResponse::kByStockType);
    reply.setStockCode(std::string(kTrackCode));
    reply.setBrokerCode(std::string());
    RDSSD_QueryBrokerResponse::HolderArray holders;
    for (int i = 0; i < kTrackBrokers; ++i) {
        auto holder = std::make_shared<VEZ_QueryBroker_BrokerHolder>();
        holder->setNameOF(trackBrokerName(i));
        holders.push_back(std::move(holder));
    }
    reply.setHolderArray(std::move(holders));
    BrokerHoldingsRows rows;
    rows.setSearch(std::string(kTrackCode), std::string("所有券商"), true);
    rows.takeHoldingReply(reply);
    return rows;
}

void applyNetBrokers(BrokerHoldingsRows& rows, const std::optional<CStockBrokerSums::BrokerSums>& sums) {
    rows.applyTickEstimate(sums->at(std::string(CStockBrokerSums::kBuyBroker)),
                           sums->at(std::string(CStockBrokerSums::kSellBroker)));
    benchmark::DoNotOptimize(rows.rows().front()->fTodayHoldShare());
}

// A tick push in the brokers-of-a-stock view: one more tick of the day, then the day's net brokers from the
// stock's tally, which sums only that tick, written onto the 600 holding rows (found by name).
void BM_HoldingsEstimate600(benchmark::State& state) {
    const CBnFile& names = loadTrackBrokerNames();
    static TrackDay day = makeTrackDay();
    CStock& stock = *day.stock;
    BrokerHoldingsRows rows = holdingRows();
    CStockBrokerTally tally;
    tally.getAllBroker(stock, names, 2);  // the view's first estimate, when it opened
    static int32_t pushed = kTrackTicks;
    for (auto _ : state) {
        stock.appendTickData(trackTick(++pushed));
        double accuracy = 0;
        applyNetBrokers(rows, tally.getAllBroker(stock, names, 2, &accuracy));
        benchmark::DoNotOptimize(accuracy);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HoldingsEstimate600)->Unit(benchmark::kMillisecond);

// The same estimate summed afresh from the whole day of 50,000 ticks, as when the view opens.
void BM_HoldingsEstimate600Afresh(benchmark::State& state) {
    const CBnFile& names = loadTrackBrokerNames();
    CStock& stock = *trackDay().stock;
    BrokerHoldingsRows rows = holdingRows();
    for (auto _ : state) {
        double accuracy = 0;
        applyNetBrokers(rows, CStockBrokerSums::getAllBroker(stock, names, 2, &accuracy));
        benchmark::DoNotOptimize(accuracy);
    }
    state.SetItemsProcessed(state.iterations() * kTrackTicks);
}
BENCHMARK(BM_HoldingsEstimate600Afresh)->Unit(benchmark::kMillisecond);

}  // namespace
