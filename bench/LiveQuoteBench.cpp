// What the live quote state costs on the receive queues and on the screens: one order-book push applied to a
// stock, one pushed tick appended to its pool, a copy of a busy day's pool for a reader, and the broker sums
// of such a day.
#include "fixturewriters/Bn2FileWriter.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_1Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CStockBrokerSums.h"
#include "marketdata/model/CStockHandlers.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/reference/CBnFile.h"
#include "platform/Bytes.h"
#include "platform/Environment.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

namespace {

using namespace kq;

constexpr const char* kCode = "E00700";
constexpr int32_t kDay = 20240315;
// A busy security's day.
constexpr int32_t kDayTicks = 50000;
constexpr int32_t kBrokers = 700;

// A frame head (int32 length, int16 type), date, time and code: the lead of every quote push.
Bytes quoteLead(int16_t type, size_t size) {
    Bytes frame(size, 0);
    const int32_t length = static_cast<int32_t>(size);
    std::memcpy(frame.data(), &length, 4);
    std::memcpy(frame.data() + 4, &type, 2);
    std::memcpy(frame.data() + 6, &kDay, 4);
    const int32_t time = 93000;
    std::memcpy(frame.data() + 10, &time, 4);
    std::memcpy(frame.data() + 14, kCode, std::strlen(kCode));
    return frame;
}

struct LiveStock {
    std::shared_ptr<CMarket> market = CMarket::initWithMarketType('E', "/bin", "HK");
    std::shared_ptr<CStock> stock = CStock::create(market);
    LiveStock() {
        stock->baseInfo()->setItemcode(std::string(kCode));
        market->setDate(kDay);
    }
};

std::shared_ptr<ItemTradeTick> makeTick(int32_t n) {
    auto tick = std::make_shared<ItemTradeTick>();
    tick->setTickId(n % ItemTradeTick::kTickIdModulus);
    tick->setItemCode(std::string(kCode));
    tick->setDate(kDay);
    tick->setTime(93000);
    tick->setPrice(350 + static_cast<float>(n % 20) * 0.2f);
    tick->setType(' ');
    tick->setInOutFlag(n % 3 == 0 ? 0 : (n % 3 == 1 ? 1 : -1));
    tick->setShares(100 * (1 + n % 7));
    tick->setTurnover(tick->shares() * tick->price());
    tick->setWBrokerNo(1 + n % kBrokers);
    return tick;
}

// A stock with a full day of ticks pushed one by one.
LiveStock& busyDay() {
    static LiveStock day = [] {
        LiveStock live;
        for (int32_t n = 1; n <= kDayTicks; ++n) {
            live.stock->appendTickData(makeTick(n));
        }
        return live;
    }();
    return day;
}

// Names for the 700 brokers, one number each, in a broker-number file of a temporary folder.
const CBnFile& loadBrokerNames() {
    // The benchmark's own table, loaded once for every run of it.
    static CBnFile names;
    static const bool loaded = [] {
        const auto folder =
            std::filesystem::temp_directory_path() / ("kq_live_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        kq::Environment::setOverride("XDG_CONFIG_HOME", (folder / "config").string());
        fixtures::Bn2FileWriter writer;
        for (int i = 0; i < kBrokers; ++i) {
            const auto number = static_cast<uint16_t>(i + 1);
            writer.ranges.push_back({number, number, static_cast<uint16_t>(i)});
            const std::string name = "BROKER" + std::to_string(i);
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

// One best bid/ask push (11012) through the stock's handler: code test, stock lock, market clock, ladder
// under the report's lock. Bids alternate so that every push changes the ladder.
void BM_ApplyL1Push(benchmark::State& state) {
    LiveStock live;
    Bytes frames[2] = {quoteLead(RDSTTFRAME_DATA_BID_ASK_1Response::kTypeQuantities, 41),
                       quoteLead(RDSTTFRAME_DATA_BID_ASK_1Response::kTypeQuantities, 41)};
    const float prices[2][4] = {{350.2f, 1000, 350.4f, 2000}, {350.0f, 3000, 350.6f, 4000}};
    for (int i = 0; i < 2; ++i)
        std::memcpy(frames[i].data() + 25, prices[i], sizeof prices[i]);
    const auto first = RDSTTFRAME_DATA_BID_ASK_1Response::objectWithData(frames[0]);
    const auto second = RDSTTFRAME_DATA_BID_ASK_1Response::objectWithData(frames[1]);
    bool flip = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CStockHandlers::onReceiveL1(*live.stock, (flip ? first : second).get()));
        flip = !flip;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ApplyL1Push);

// One last-price push (11011): as above, then the derived values recomputed.
void BM_ApplyLastSnapshotPush(benchmark::State& state) {
    LiveStock live;
    Bytes frame = quoteLead(VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType, 37);
    const float values[3] = {350.4f, 1.25e7f, 4.0e9f};
    std::memcpy(frame.data() + 25, values, sizeof values);
    const auto push = VEZ_TTFRAME_DATA_LASTSNAPSHOT::objectWithData(frame);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            CStockHandlers::onReceiveVEZ_TTFRAME_DATA_LASTSNAPSHOT(*live.stock, push.get()));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ApplyLastSnapshotPush);

// One pushed tick appended to the pool, in sequence, with its volume and the market clock; a fresh stock
// every day's worth of ticks (outside the timing), so the pool grows as on a real day.
void BM_AppendTick(benchmark::State& state) {
    std::vector<std::shared_ptr<ItemTradeTick>> ticks;
    for (int32_t n = 1; n <= kDayTicks; ++n)
        ticks.push_back(makeTick(n));
    auto live = std::make_unique<LiveStock>();
    size_t next = 0;
    for (auto _ : state) {
        if (next == ticks.size()) {
            state.PauseTiming();
            live = std::make_unique<LiveStock>();
            next = 0;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(live->stock->appendTickData(ticks[next++]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppendTick);

// A reader's copy of a 50,000-tick day (the pool and the held-back ticks), taken under the stock lock.
void BM_CopyPool50k(benchmark::State& state) {
    CStock& stock = *busyDay().stock;
    for (auto _ : state) {
        benchmark::DoNotOptimize(stock.getTickData());
    }
    state.SetItemsProcessed(state.iterations() * kDayTicks);
}
BENCHMARK(BM_CopyPool50k)->Unit(benchmark::kMicrosecond);

// The broker sums of a 50,000-tick day whose ticks are spread over 700 brokers; the argument is the kind:
// 0 all brokers by name, 1 all seats, 2 and 3 the net top ten of each.
void BM_BrokerSums50k700(benchmark::State& state) {
    const CBnFile& names = loadBrokerNames();
    CStock& stock = *busyDay().stock;
    const auto kind = static_cast<int16_t>(state.range(0));
    double precision = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CStockBrokerSums::getAllBroker(stock, names, kind, &precision));
    }
    state.SetItemsProcessed(state.iterations() * kDayTicks);
}
BENCHMARK(BM_BrokerSums50k700)
    ->ArgName("kind")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond);

// The per-price table of the same day.
void BM_TickDataHashTable50k(benchmark::State& state) {
    CStock& stock = *busyDay().stock;
    for (auto _ : state) {
        benchmark::DoNotOptimize(stock.getTickDataHashTable());
    }
    state.SetItemsProcessed(state.iterations() * kDayTicks);
}
BENCHMARK(BM_TickDataHashTable50k)->Unit(benchmark::kMillisecond);

}  // namespace
