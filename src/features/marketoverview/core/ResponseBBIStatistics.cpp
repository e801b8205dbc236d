/*
 * Reads the "bear" and "bull" lists of a reply into rows of the same class, each holding two
 * texts. initWithDic clears the fields first, so a reply without data leaves both lists empty;
 * appendRows then turns each element into one row through parseBBIDataListArr.
 */
#include "features/marketoverview/core/ResponseBBIStatistics.h"

#include <string>

namespace kq {

namespace {

// A number missing from the pair counts as 0: [5] gives "5" and "0".
std::string itemText(const nlohmann::json& element, size_t index) {
    return std::to_string(index < element.size() ? HeadPageJson::integer32(element[index]) : 0);
}

void appendRows(const nlohmann::json& data, std::string_view key, std::vector<ResponseBBIStatistics>& rows) {
    const auto* list = HeadPageJson::nonEmptyArray(data, key);
    if (!list) return;
    rows.reserve(list->size());
    // An element that is no array still adds a row, one without texts, so rows and list elements
    // keep the same positions.
    for (const auto& element : *list)
        rows.push_back(ResponseBBIStatistics::parseBBIDataListArr(element));
}

}  // namespace

void ResponseBBIStatistics::reinit() {
    Response::reinit();
    m_f = Fields();
}

void ResponseBBIStatistics::initWithDic(const nlohmann::json& dic) {
    Response::initWithDic(dic);
    m_f = Fields();
    const auto* data = HeadPageJson::member(dic, kKeyData);
    if (!data || !HeadPageJson::isNonEmptyObject(*data)) return;
    appendRows(*data, "bear", m_f.m_bearDataArr);
    appendRows(*data, "bull", m_f.m_bullDataArr);
}

ResponseBBIStatistics ResponseBBIStatistics::parseBBIDataListArr(const nlohmann::json& element) {
    ResponseBBIStatistics row;
    if (!HeadPageJson::isNonEmptyArray(element)) return row;
    row.m_f.turnDays = itemText(element, 0);
    row.m_f.turnStocksCount = itemText(element, 1);
    return row;
}

}  // namespace kq
