// How fast the broker-number tables load and answer: the start-up load of a synthetic "HKSTOCK.BN2" of the
// size the exchange publishes, and the look-ups the broker queue and tick screens make for every broker
// number they show.
#include "fixturewriters/Bn2FileWriter.h"
#include "foundation/AppSetting.h"
#include "marketdata/reference/CBnFile.h"
#include "platform/Environment.h"
#include "platform/TextCodec.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

using namespace kq;

constexpr int kBrokers = 1200;
// Each broker has a few numbers (one range of four here); 4,800 numbers in all, from 0001.
constexpr int kNumbersPerBroker = 4;

struct BrokerFiles {
    std::filesystem::path folder;
    std::filesystem::path bn2;
    std::filesystem::path bn3;

    BrokerFiles() {
        folder = std::filesystem::temp_directory_path() / ("kq_broker_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // The interface language is read from the settings: keep them out of the user's own folders.
        kq::Environment::setOverride("XDG_CONFIG_HOME", (folder / "config").string());
        kq::Environment::setOverride("XDG_DATA_HOME", (folder / "data").string());
        kq::Environment::setOverride("XDG_CACHE_HOME", (folder / "cache").string());
        bn2 = folder / "HKSTOCK.BN2";
        bn3 = folder / "HKBN3.CSV";
        fixtures::Bn2FileWriter writer;
        // A short name of two characters out of a small set, so that initials and prefixes repeat as they do.
        const char* const syllables[] = {"高", "盛", "摩", "根", "大", "華",
                                         "國", "際", "銀", "行", "證", "券"};
        for (int i = 0; i < kBrokers; ++i) {
            const uint16_t start = static_cast<uint16_t>(1 + i * kNumbersPerBroker);
            writer.ranges.push_back(
                {start, static_cast<uint16_t>(start + kNumbersPerBroker - 1), static_cast<uint16_t>(i)});
            const std::string shortName = std::string(syllables[i % 12]) + syllables[(i / 12) % 12];
            const std::string english = "BROKER " + std::to_string(i) + " SECURITIES";
            writer.names.push_back({fixtures::FixtureData(english.begin(), english.end()),
                                    TextCodec::encode(shortName + "證券", TextEncoding::Big5HKSCS).value(),
                                    TextCodec::encode(shortName, TextEncoding::Big5HKSCS).value()});
        }
        const auto bytes = writer.bytes();
        std::ofstream(bn2, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::ofstream(bn3) << "12,x,y,abc\r\n";
    }
    ~BrokerFiles() { std::filesystem::remove_all(folder); }
};

const BrokerFiles& files() {
    static const BrokerFiles instance;
    return instance;
}

CBnFile& loaded() {
    static CBnFile& file = []() -> CBnFile& {
        static CBnFile instance;
        instance.setJianPinQueue(nullptr);
        instance.initBrkNameWithPaths(files().bn2, files().bn3);
        return instance;
    }();
    return file;
}

// The whole load: both files read, names decoded and converted, every number of every range listed and
// mapped, and the initials map built (here on the loading thread, so that it is counted).
void BM_LoadBrokerTables(benchmark::State& state) {
    CBnFile file;
    file.setJianPinQueue(nullptr);
    for (auto _ : state) {
        benchmark::DoNotOptimize(file.initBrkNameWithPaths(files().bn2, files().bn3));
    }
    state.SetItemsProcessed(state.iterations() * kBrokers * kNumbersPerBroker);
}
BENCHMARK(BM_LoadBrokerTables)->Unit(benchmark::kMillisecond);

// The broker name of every number of the range 0000-9999 in turn, hits and misses, as a queue of broker
// numbers is drawn.
void BM_BrokerNameOfCodeOverTheNumberRange(benchmark::State& state) {
    const CBnFile& file = loaded();
    int32_t code = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(file.brokerNameOfCode(code));
        code = code == 9999 ? 0 : code + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BrokerNameOfCodeOverTheNumberRange);

// The numbers of one broker by its short name (the broker-seat settings).
void BM_BrokerNumbersOfShortName(benchmark::State& state) {
    const CBnFile& file = loaded();
    for (auto _ : state) {
        benchmark::DoNotOptimize(file.brokerNoArrayOfBrokerShortName("摩根"));
    }
}
BENCHMARK(BM_BrokerNumbersOfShortName);

// The search box: initials that match nobody fall through to the prefix and substring passes over all
// short names, the slowest path.
void BM_BrokerSearchMissingInitials(benchmark::State& state) {
    const CBnFile& file = loaded();
    for (auto _ : state) {
        benchmark::DoNotOptimize(file.brokerNameOfJianPin("WW"));
    }
    state.counters["shortNames"] = static_cast<double>(file.tables()->m_ArrayCNShortName.size());
}
BENCHMARK(BM_BrokerSearchMissingInitials)->Unit(benchmark::kMicrosecond);

}  // namespace
