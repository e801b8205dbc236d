/*
 * Builds one head-page section from its JSON, where the "type" text decides which entry class
 * parses the list and which vector receives the entries.
 */
#include "features/marketoverview/core/MarketOtherSort.h"

namespace kq {

MarketOtherSort MarketOtherSort::initWithDic(const nlohmann::json& dic) {
    MarketOtherSort section;
    if (!HeadPageJson::isNonEmptyObject(dic)) return section;
    auto& f = section.m_f;
    f.m_type = HeadPageJson::strictText(dic, "type");
    f.m_name = HeadPageJson::strictText(dic, "name");
    const auto* list = HeadPageJson::nonEmptyArray(dic, "list");
    // Type and name are stored by now, so a section without a usable list still keeps both.
    if (!list || !f.m_type) return section;
    const std::string& type = *f.m_type;
    // A type that matches none of the four constants leaves all three lists empty.
    if (type == kTypeIndividual || type == kTypeFuture) {
        auto& entries = type == kTypeIndividual ? f.m_individualSort : f.m_futureSort;
        entries.reserve(list->size());
        for (const auto& element : *list)
            entries.push_back(MarketOtherInfo::initWithDictionary(element));
    } else if (type == kTypeCBBC || type == kTypeCBBCUpper) {
        f.m_NiuXiong.reserve(list->size());
        for (const auto& element : *list)
            f.m_NiuXiong.push_back(MarketOtherNiuXiongInfo::initWithDic(element));
    }
    return section;
}

}  // namespace kq
