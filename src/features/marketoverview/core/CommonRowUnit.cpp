/*
 * Turns one JSON object into a row of key, name and value along three routes: fixed member names,
 * a financial-list entry whose own key is the field, or a company-brief entry with special wording
 * for some securities. The two entry routes take the display name from a lookup the caller hands
 * in. Each route ends in removeEndSpaceString(), so the rows leave here without trailing spaces.
 */
#include "features/marketoverview/core/CommonRowUnit.h"

#include "marketdata/model/records/ReportBase.h"
#include "platform/Bundle.h"

namespace kq {

namespace {

// An absent text stays absent. "ab  " has its last other character at 1 and is cut from 2; a text
// of spaces alone is cut from 0 and ends up empty but present. Tabs and line ends are kept.
void trimEnd(HeadPageText& text) {
    if (!text) return;
    const auto end = text->find_last_not_of(' ');
    text->erase(end == std::string::npos ? 0 : end + 1);
}

// The first entry of a one-entry object: its key and value; no key for anything else.
std::pair<HeadPageText, const nlohmann::json*> firstEntry(const nlohmann::json& entry) {
    // With several entries the smallest key wins, since the object keeps its members sorted. The
    // pointer looks into `entry` and is valid only while that object lives.
    if (!entry.is_object() || entry.empty()) return {std::nullopt, nullptr};
    const auto it = entry.begin();
    return {it.key(), &it.value()};
}

// The value as a list row shows it: a non-empty string, or "--".
std::string shownValue(const nlohmann::json* value) {
    // A number does not count as a string here: {"x": 1.2} shows "--", not "1.2".
    if (value && value->is_string() && !value->get_ref<const std::string&>().empty()) {
        return value->get<std::string>();
    }
    return std::string(CommonRowUnit::kNoValue);
}

}  // namespace

void CommonRowUnit::readRowKeys(const nlohmann::json& dic) {
    m_f.m_key = HeadPageJson::text(dic, "key");
    m_f.m_name = HeadPageJson::text(dic, "name");
    m_f.m_value = HeadPageJson::text(dic, "value");
    removeEndSpaceString();
}

CommonRowUnit CommonRowUnit::initWithDic(const nlohmann::json& dic) {
    CommonRowUnit row;
    row.readRowKeys(dic);
    return row;
}

CommonRowUnit CommonRowUnit::initWithDicStockGD(const nlohmann::json& entry, std::string_view groupType,
                                                std::string_view stockCode, const ListNameLookup& names) {
    CommonRowUnit row;
    const auto [key, value] = firstEntry(entry);
    row.m_f.m_key = key;
    row.m_f.m_value = shownValue(value);
    // The lookup gets the key as sent, before the trim below. Without a key or a lookup the name
    // stays absent.
    if (key && names) row.m_f.m_name = names(*key, groupType, stockCode);
    row.removeEndSpaceString();
    return row;
}

CommonRowUnit CommonRowUnit::initWithDicStockGDBrief(const nlohmann::json& entry, std::string_view groupType,
                                                     std::string_view stockType, std::string_view stockCode,
                                                     const BriefNameLookup& names,
                                                     const ValueLookup& kindWords) {
    CommonRowUnit row;
    const auto [key, value] = firstEntry(entry);
    row.m_f.m_key = key;
    const bool isString = value && value->is_string();
    // For these security types the lookup may replace the value's word; a word it does not know
    // falls back to the plain rule.
    if (ReportBase::isWL(stockType) || ReportBase::isNX(stockType)) {
        std::optional<std::string> word;
        if (isString && kindWords) word = kindWords(value->get_ref<const std::string&>());
        row.m_f.m_value = word ? *word : shownValue(value);
    } else if (ReportBase::isChinaMarket(stockCode) && groupType == kDividendGroup && key == kDividendKey) {
        // An empty value still shows the prefix; only a missing one shows "--".
        row.m_f.m_value =
            isString ? LocalizedString(kPerTenShares) + value->get<std::string>() : std::string(kNoValue);
    } else {
        row.m_f.m_value = shownValue(value);
    }
    if (key && names) row.m_f.m_name = names(*key, groupType, stockType);
    row.removeEndSpaceString();
    return row;
}

void CommonRowUnit::removeEndSpaceString() {
    trimEnd(m_f.m_value);
    trimEnd(m_f.m_name);
    trimEnd(m_f.m_key);
}

}  // namespace kq
