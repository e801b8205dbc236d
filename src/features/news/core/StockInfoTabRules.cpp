/*
 * Holds two independent sets of rules for the stock information pane. The tab rules map a category
 * to a group, and the group then decides how many tabs show and which remembered one is selected.
 * The F10 part reads base addresses from an INI file into a map keyed by market, which
 * makeUpf10Url looks up with the same keys to build the address or choose a prompt.
 */
#include "features/news/core/StockInfoTabRules.h"

#include "foundation/AppSetting.h"
#include "foundation/INIParser.h"
#include "marketdata/model/records/ReportBase.h"

#include <string>

namespace kq {

StockInfoTabRules::Group StockInfoTabRules::groupOf(int category) {
    switch (category) {
    case 1:
    case 3:
    case 7:
    case 9:
        return Group::Index;
    case 2:
    case 5:
    case 6:
    case 8:
        return Group::Stock;
    case 4:
        return Group::HongKongStock;
    default:
        return Group::None;
    }
}

// Tabs show from the first on, so the count is also the index of the first hidden tab;
// selectionAfterChange relies on that.
int StockInfoTabRules::visibleTabs(Group group) {
    switch (group) {
    case Group::Index:
        return 1;
    case Group::Stock:
        return 2;
    case Group::HongKongStock:
        return 3;
    case Group::None:
        return 0;
    }
    return 0;
}

int64_t StockInfoTabRules::remembered(Group group) const {
    switch (group) {
    case Group::Index:
        return m_index;
    case Group::Stock:
        return m_stock;
    case Group::HongKongStock:
        return m_hongKong;
    case Group::None:
        return kTabInformation;
    }
    return kTabInformation;
}

// The index is stored unchecked and later returned as a selection, so it must be a tab the group
// shows.
void StockInfoTabRules::remember(Group group, int64_t index) {
    switch (group) {
    case Group::Index:
        m_index = index;
        break;
    case Group::Stock:
        m_stock = index;
        break;
    case Group::HongKongStock:
        m_hongKong = index;
        break;
    case Group::None:
        break;
    }
}

std::optional<int64_t> StockInfoTabRules::selectionAfterChange(Group group, int64_t selected) const {
    switch (group) {
    case Group::HongKongStock:
        // Hong Kong stocks return to their remembered tab whatever is selected now.
        return m_hongKong;
    case Group::Index:
    case Group::Stock:
        // Coming from tab 2 to a stock, 2 >= 2 brings back the stock tab; tab 1 is still visible
        // and is kept.
        if (selected >= visibleTabs(group)) return remembered(group);
        return std::nullopt;
    case Group::None:
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> F10Address::marketKeyOf(std::string_view code) {
    if (ReportBase::isHK(code)) return "hk";
    if (ReportBase::isUS(code)) return "us";
    if (ReportBase::isChinaMarket(code)) return "ab";
    return std::nullopt;
}

std::optional<F10Address::UrlMap> F10Address::readUrlMap(const std::string& iniPath) {
    INIParser ini;
    if (ini.parse(iniPath) != INIParser::kStatusOK) return std::nullopt;
    UrlMap map;
    // The second of each pair must match what marketKeyOf returns, or the lookup finds nothing.
    const std::pair<const char*, const char*> keys[] = {
        {"F10Url_AB", "ab"}, {"F10Url_HK", "hk"}, {"F10Url_US", "us"}};
    for (const auto& [key, market] : keys) {
        // A key left out here does not fail the read: the map may come back partial or empty, and
        // the missing market is reported when its address is asked for.
        auto value = ini.get(key, kSection);
        // A base that is not a web address would take the user to a file or a program.
        if (value && (value->starts_with("https://") || value->starts_with("http://"))) map[market] = *value;
    }
    return map;
}

F10Address::Result F10Address::makeUpf10Url(std::string_view code, const std::optional<UrlMap>& map,
                                            int64_t skinType, uint64_t lang) {
    const auto market = marketKeyOf(code);
    // The market is tested before the map, so an unsupported code gets its own prompt even when
    // the file could not be read.
    if (!market) return {std::nullopt, kMsgUnsupportedMarket};
    if (!map) return {std::nullopt, kMsgLinkMissing};
    const auto base = map->find(*market);
    if (base == map->end()) return {std::nullopt, kMsgLinkMissing};
    const char* style = skinType < 1 ? "w" : "b";
    const char* language = lang == AppSetting::kLangSimplifiedChinese    ? "CN"
                           : lang == AppSetting::kLangTraditionalChinese ? "Big"
                                                                         : "EN";
    // Skin 0 in English appends "?style=w&Lan=EN&ver=1.1&Code=" and the code. The base must
    // therefore carry no query of its own.
    return {base->second + "?style=" + style + "&Lan=" + language + "&ver=1.1&Code=" + std::string(code), {}};
}

}  // namespace kq
