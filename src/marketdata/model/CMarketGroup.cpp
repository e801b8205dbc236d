/*
 * Builds the set of markets from the group configuration and the exchange list, loads them and
 * finds stocks across them. Each market stands in a list, whose order decides searches by type,
 * and in a map by name, which lets a code go straight to the market of its prefix.
 * createMarketGroups has to run before loadData, which only visits the markets already listed. The
 * list and map are used here without a lock, so building or clearing must not overlap with
 * lookups.
 */
#include "marketdata/model/CMarketGroup.h"

#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "foundation/INIParser.h"
#include "foundation/StringUtils.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"

#include <charconv>
#include <filesystem>
#include <mutex>
#include <optional>

namespace kq {

namespace {

// Guards the cleaner below, which is one for the whole process and not one per group.
std::mutex g_historyCleanerMutex;
CMarketGroup::HistoryCleaner g_historyCleaner;

// The whole configuration text, or nothing when the file cannot be read or is not GB 18030.
std::optional<std::string> readGbText(const std::string& path) {
    const auto bytes = AtomicFile::readAll(path);
    if (!bytes) {
        return std::nullopt;
    }
    return TextCodec::decode(*bytes, TextEncoding::GB18030);
}

// The leading integer of a value, as the configuration writes counts: blanks, a sign, digits; 0 without
// digits, the nearest limit when too large.
int64_t leadingInteger(std::string_view text) {
    const auto start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return 0;
    }
    text.remove_prefix(start);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    // Parsed without a sign, since that was removed above; a second sign stops the parse and gives
    // 0. Text after the digits is ignored, so " -12x" gives -12.
    uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (end == text.data()) {
        return 0;
    }
    constexpr auto kMax = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    // Both tests are needed: on overflow from_chars leaves `magnitude` at 0, and a number may fit
    // 64 unsigned bits and still exceed the signed range.
    if (error == std::errc::result_out_of_range || magnitude > kMax) {
        return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    }
    return negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
}

// The market name of a code's prefix; empty for a code of no known market.
std::string_view marketNameOfCode(std::string_view code) {
    // The first prefix test that matches decides. The names must be the ones the markets are added
    // under, or the map lookup in findStockWithStockCode misses.
    if (ReportBase::isHK(code)) {
        return "HK";
    }
    if (ReportBase::isSZ(code)) {
        return "SZ";
    }
    if (ReportBase::isSH(code)) {
        return "SH";
    }
    if (ReportBase::isSB(code)) {
        return "SB";
    }
    if (ReportBase::isUS(code)) {
        return "US";
    }
    if (ReportBase::isGF(code)) {
        return "GF";
    }
    if (ReportBase::isTW(code)) {
        return "TW";
    }
    return {};
}

}  // namespace

CMarketGroup::CMarketGroup() {
    m_markets.reserve(kInitialMarketCapacity);
}

void CMarketGroup::setHistoryCleaner(HistoryCleaner cleaner) {
    const std::lock_guard lock(g_historyCleanerMutex);
    g_historyCleaner = std::move(cleaner);
}

void CMarketGroup::createMarketGroups() {
    // Starting from empty containers keeps a second call from listing the markets twice.
    m_markets.clear();
    m_marketsMap.clear();
    // The group markets come first in the list, and exchange markets are added even when the group
    // configuration could not be read.
    addGroupMarkets();
    addExchangeMarkets();
}

bool CMarketGroup::addGroupMarkets() {
    const std::string binPath = FileManager::binPath();
    auto text = readGbText((std::filesystem::path(binPath) / kGroupsFileName).string());
    if (!text) {
        // Tried when the file in the bin folder is missing and also when its text cannot be
        // decoded.
        if (const auto fallback = FileManager::filePathWithName(kDataFileGroupsMng)) {
            text = readGbText(*fallback);
        }
    }
    if (!text) {
        return false;
    }
    const int64_t groupCount = leadingInteger(StringUtils::valueForSection(*text, "Groups", "NumOfGroups"));
    // A configuration that counts no groups still gets one Hong Kong market; the loop below does
    // not run then.
    if (groupCount == 0) {
        addMarketWithType('E', binPath, "HK");
    }
    const auto codes = StringUtils::valuesForKey(*text, "Code");
    for (int64_t i = 1; i <= groupCount; ++i) {
        const auto code = codes.find("Group_" + std::to_string(i));
        if (code == codes.end() || code->second.empty()) {
            // The first group without a code ends the list: with a count of 3 but no code for
            // group 2, just one market is added. The code is only checked for being there, not
            // used.
            break;
        }
        addMarketWithType('E', binPath, "HK");
    }
    return true;
}

void CMarketGroup::addExchangeMarkets() {
    const auto path = FileManager::filePathWithName(kDataFileVuvInternet);
    const auto siteList = FileManager::readVuv_Internet(path.value_or(std::string()), false);
    // Without the site list no exchange market is added, Taiwan included.
    if (!siteList) {
        return;
    }
    struct Exchange {
        std::string_view name;
        char marketType;
        bool listed;
    };
    // The markets are added in the order of this table, whatever order the site list has.
    Exchange exchanges[] = {{"SZ", 'A', false}, {"SH", 'B', false}, {"SB", 'C', false}, {"US", 'N', false},
                            {"GF", 'F', false}};
    for (int i = 1;; ++i) {
        const auto value = siteList->get("交易所" + std::to_string(i), "市场");
        if (!value || value->empty()) {
            break;
        }
        for (auto& exchange : exchanges) {
            // Keeps an earlier match, so a name listed twice still makes one market; a name not in
            // the table has no effect.
            exchange.listed = exchange.listed || *value == exchange.name;
        }
    }
    const std::string codeTablePath = FileManager::codeTablePath();
    for (const auto& exchange : exchanges) {
        if (exchange.listed) {
            addMarketWithType(exchange.marketType, codeTablePath, std::string(exchange.name));
        }
    }
    // Taiwan needs no entry in the site list.
    addMarketWithType('W', codeTablePath, "TW");
}

void CMarketGroup::loadData(const CGroupFile& groupFile, const ReferenceTables& tables) {
    for (const auto& market : m_markets) {
        // The result is not used, so a market whose files are missing does not keep the later ones
        // from loading.
        market->LoadData(groupFile, tables);
    }
}

void CMarketGroup::addMarketWithType(char marketType, std::string dataPath, std::string marketName) {
    auto market = CMarket::initWithMarketType(marketType, std::move(dataPath), marketName);
    m_markets.push_back(market);
    // When a name is added again, as with several Hong Kong groups, the map keeps the latest
    // market while the list keeps them all.
    m_marketsMap.insert_or_assign(std::move(marketName), std::move(market));
}

std::shared_ptr<CMarket> CMarketGroup::findMarketWithType(char marketType) const {
    for (const auto& market : m_markets) {
        // With several markets of one type the first in the list is returned.
        if (market->marketType() == marketType) {
            return market;
        }
    }
    return nullptr;
}

std::shared_ptr<CStock> CMarketGroup::findStockWithStockCode(std::string_view code) const {
    if (code.empty()) {
        return nullptr;
    }
    const auto name = marketNameOfCode(code);
    if (!name.empty()) {
        if (const auto found = m_marketsMap.find(name); found != m_marketsMap.end()) {
            // The answer of the prefix's market is final, even when it is null. The search through
            // all markets is left for codes with no known prefix or whose market is not in the
            // group.
            return found->second->findStockWithStockCode(code);
        }
    }
    for (const auto& market : m_markets) {
        if (auto stock = market->findStockWithStockCode(code)) {
            return stock;
        }
    }
    return nullptr;
}

void CMarketGroup::removeAllData() {
    m_markets = MarketList();
    m_markets.reserve(kInitialMarketCapacity);
    m_marketsMap.clear();
    HistoryCleaner cleaner;
    {
        const std::lock_guard lock(g_historyCleanerMutex);
        // The cleaner is copied under the lock and called after its release, so it may itself call
        // setHistoryCleaner without blocking on the mutex. By then the group has already let go of
        // its markets.
        cleaner = g_historyCleaner;
    }
    if (cleaner) {
        cleaner();
    }
}

}  // namespace kq
