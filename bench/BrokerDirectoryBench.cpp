// The CE directory of brokerages: reading and sorting a directory file of 3,000 firms (its text alone, and
// the directory's own read of its file with the names' pinyin kept from the read before or not yet), and one
// search as the chooser runs it for a keystroke.
#include <benchmark/benchmark.h>

#include "features/tradelogin/core/KQBrokerCerefListReader.h"
#include "platform/MandarinLatinReader.h"
#include "platform/Transliterator.h"

#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr size_t kFirms = 3000;

// Made-up firms with names of two Chinese syllables each, pinyin, initials and a CE number.
std::string directoryText() {
    static const std::array<std::pair<const char*, const char*>, 16> syllables = {{
        {"安", "an"},
        {"博", "bo"},
        {"辰", "chen"},
        {"德", "de"},
        {"丰", "feng"},
        {"恒", "heng"},
        {"嘉", "jia"},
        {"凯", "kai"},
        {"朗", "lang"},
        {"明", "ming"},
        {"启", "qi"},
        {"泰", "tai"},
        {"源", "yuan"},
        {"达", "da"},
        {"汇", "hui"},
        {"宁", "ning"},
    }};
    nlohmann::json list = nlohmann::json::array();
    for (size_t i = 0; i < kFirms; ++i) {
        const auto& a = syllables[i % syllables.size()];
        const auto& b = syllables[(i / syllables.size()) % syllables.size()];
        const std::string suffix = std::to_string(i / (syllables.size() * syllables.size()));
        const std::string name = std::string(a.first) + b.first + "证券" + suffix;
        list.push_back(
            {{"ceref", std::string(1, static_cast<char>('A' + i % 26)) + "B" + std::to_string(1000 + i)},
             {"Name", name},
             {"Name_CHS", name},
             {"Name_CHT", name},
             {"NamePinYin", std::string(a.second) + " " + b.second + " zheng quan " + suffix},
             {"NameLetter", std::string(1, static_cast<char>(a.second[0] - 32)) + "ZQ"},
             {"Ratype", static_cast<int>(i % 3)}});
    }
    return list.dump();
}

void BM_LoadAndSort(benchmark::State& state) {
    const std::string text = directoryText();
    for (auto _ : state) {
        auto records = kq::KQBrokerCerefListReader::recordsFromText(text);
        benchmark::DoNotOptimize(records);
    }
    state.counters["records"] = static_cast<double>(kFirms);
}
BENCHMARK(BM_LoadAndSort)->Unit(benchmark::kMillisecond);

// The directory's read of its working copy, from a folder of its own; `kept`: the names' pinyin is in the
// cache file the previous read wrote, else it is removed before each read, as on the first read ever.
void readFile(benchmark::State& state, bool kept) {
    const auto folder = std::filesystem::temp_directory_path() / "kq-bench-ceref-directory";
    std::filesystem::remove_all(folder);
    const kq::KQBrokerCerefListReader::Paths paths{folder / "bin", folder / "Cache", folder / "none.json"};
    std::filesystem::create_directories(paths.binFolder);
    std::ofstream(paths.binFolder / std::string(kq::KQBrokerCerefListReader::kFileName)) << directoryText();
    const auto cache = paths.cacheFolder / std::string(kq::KQBrokerPinyinCache::kFileName);
    kq::KQBrokerCerefListReader reader(paths);
    reader.readFile();
    for (auto _ : state) {
        if (!kept) {
            state.PauseTiming();
            std::filesystem::remove(cache);
            state.ResumeTiming();
        }
        if (!reader.readFile()) {
            state.SkipWithError("the directory was not read");
            break;
        }
    }
    state.counters["records"] = static_cast<double>(reader.cerefList() ? reader.cerefList()->size() : 0);
    std::filesystem::remove_all(folder);
}
void BM_ReadFileFirstTime(benchmark::State& state) {
    readFile(state, false);
}
void BM_ReadFileNamesKept(benchmark::State& state) {
    readFile(state, true);
}
BENCHMARK(BM_ReadFileFirstTime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFileNamesKept)->Unit(benchmark::kMillisecond);

// 3,000 names of two to four characters from 600 Han characters spread over the common block, and "证券":
// far more distinct characters than the directory above, each read once per list.
std::vector<std::string> variedNames() {
    std::vector<std::string> names;
    uint32_t state = 94;
    for (size_t i = 0; i < kFirms; ++i) {
        std::string name;
        const size_t length = 2 + i % 3;
        for (size_t j = 0; j < length; ++j) {
            state = state * 1103515245u + 12345u;
            const char32_t c = 0x4E00 + ((state >> 8) % 600) * 34;
            name += static_cast<char>(0xE0 | (c >> 12));
            name += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            name += static_cast<char>(0x80 | (c & 0x3F));
        }
        names.push_back(name + "证券");
    }
    return names;
}

// Every name's Mandarin-to-Latin reading: /0 each name transliterated whole, /1 by character (a new reader
// for each list, so that every character is read once in each).
void BM_PinyinOfVariedNames(benchmark::State& state) {
    const auto names = variedNames();
    for (auto _ : state) {
        if (state.range(0) == 0) {
            for (const auto& name : names) {
                benchmark::DoNotOptimize(kq::Transliterator::mandarinToLatin(name));
            }
        } else {
            kq::MandarinLatinReader reader;
            for (const auto& name : names) {
                benchmark::DoNotOptimize(reader.read(name));
            }
        }
    }
}
BENCHMARK(BM_PinyinOfVariedNames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SearchKeystroke(benchmark::State& state) {
    const auto records = *kq::KQBrokerCerefListReader::recordsFromText(directoryText());
    for (auto _ : state) {
        auto found = kq::KQBrokerCerefListReader::search(records, "zheng q");
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace
