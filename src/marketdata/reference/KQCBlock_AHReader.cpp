/*
 * Parses the pairs and rates of an INI file into a new Data object and publishes it whole, so
 * readers work on a finished snapshot while a load runs. Each pair is one shared object, reachable
 * from the list and from the map of either code it has. readFile() only finds the path;
 * readFileWithPath() does the work. Their false result says nothing about success: look at data()
 * instead.
 */
#include "marketdata/reference/KQCBlock_AHReader.h"

#include "foundation/FileManager.h"
#include "foundation/INIParser.h"
#include "marketdata/reference/ReferenceFile.h"

namespace kq {

namespace {

constexpr std::string_view kExchangeSection = "EXCHANGE";

}  // namespace

KQCBlock_AHReader& KQCBlock_AHReader::reader() {
    static KQCBlock_AHReader instance;
    return instance;
}

KQCBlock_AHReader::KQCBlock_AHReader() {
    // Stores an empty snapshot from the start, because HKD(), clean() and the look-up dereference
    // the loaded pointer without a null check.
    m_data.store(std::make_shared<const Data>());
}

bool KQCBlock_AHReader::readFile() {
    if (const auto path = FileManager::filePathWithName(kDataFileAH)) {
        readFileWithPath(*path);
    }
    return false;
}

bool KQCBlock_AHReader::readFileWithPath(const std::filesystem::path& path) {
    INIParser ini;
    if (ini.parse(path.string()) != INIParser::kStatusOK) {
        return false;
    }
    auto next = std::make_shared<Data>();
    // Present even when no pair follows, so an empty list means loaded, and a missing one means
    // not loaded yet or cleaned.
    next->items.emplace();
    next->a_map.emplace();
    next->h_map.emplace();
    for (int n = 1;; ++n) {
        const std::string section = "ITEM" + std::to_string(n);
        auto english = ini.get("Lang_En", section);
        // The first missing section or empty Lang_En ends the list: with ITEM1, ITEM2 and ITEM4 in
        // the file, ITEM4 is not read.
        if (!english || english->empty()) {
            break;
        }
        auto item = std::make_shared<KQ_AHItem>();
        item->lang_En = std::move(english);
        item->lang_GB = ini.get("Lang_GB", section);
        item->item_A = ini.get("Item_A", section);
        item->item_B = ini.get("Item_H", section);
        next->items->push_back(item);
        // A code listed twice maps to the later pair; the list keeps both.
        if (item->item_A) {
            (*next->a_map)[*item->item_A] = item;
        }
        if (item->item_B) {
            (*next->h_map)[*item->item_B] = item;
        }
    }
    const auto text = [&](std::string_view key) {
        return ini.get(key, kExchangeSection);
    };
    // A missing key gives 0, so a rate of 0 can mean that the file has none.
    const auto rate = [&](std::string_view key) {
        const auto value = ini.get(key, kExchangeSection);
        return value ? static_cast<float>(ReferenceFile::leadingDouble(*value)) : 0.0f;
    };
    next->DATE = text("DATE");
    next->HKD = rate("HKD");
    next->REFDATE = text("REFDATE");
    next->REFBUYCURRENCY = rate("REFBUYCURRENCY");
    next->REFSELLCURRENCY = rate("REFSELLCURRENCY");
    next->SETTLEDATE = text("SETTLEDATE");
    next->SETTLEBUYCURRENCY = rate("SETTLEBUYCURRENCY");
    next->SETTLESELLCURRENCY = rate("SETTLESELLCURRENCY");
    next->REFDATE_SZHK = text("REFDATE_SZHK");
    next->REFBUYCURRENCY_SZHK = rate("REFBUYCURRENCY_SZHK");
    next->REFSELLCURRENCY_SZHK = rate("REFSELLCURRENCY_SZHK");
    next->DATE_SZHK = text("DATE_SZHK");
    next->HKD_SZHK = rate("HKD_SZHK");
    next->SETTLEDATE_SZHK = text("SETTLEDATE_SZHK");
    next->SETTLEBUYCURRENCY_SZHK = rate("SETTLEBUYCURRENCY_SZHK");
    next->SETTLESELLCURRENCY_SZHK = rate("SETTLESELLCURRENCY_SZHK");
    m_data.store(std::move(next));
    return false;
}

void KQCBlock_AHReader::clean() {
    // Published snapshots are const, so the change is made on a copy; whoever holds the old one
    // keeps its pairs.
    auto next = std::make_shared<Data>(*m_data.load());
    next->items.reset();
    next->a_map.reset();
    next->h_map.reset();
    m_data.store(std::move(next));
}

KQCBlock_AHReader::ItemPtr KQCBlock_AHReader::itemForStockCode(std::string_view code) const {
    if (code.empty()) {
        return nullptr;
    }
    // One load serves both maps, so a reload in between cannot mix two files. The A codes are
    // tried first.
    const auto data = m_data.load();
    const std::string key(code);
    if (data->a_map) {
        if (const auto found = data->a_map->find(key); found != data->a_map->end()) {
            return found->second;
        }
    }
    if (data->h_map) {
        if (const auto found = data->h_map->find(key); found != data->h_map->end()) {
            return found->second;
        }
    }
    return nullptr;
}

}  // namespace kq
