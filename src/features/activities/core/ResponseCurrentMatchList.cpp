/*
 * Reads the current matches from a reply, keeping "no list sent" apart from "no matches".
 */
#include "features/activities/core/ResponseCurrentMatchList.h"

namespace kq {

void ResponseCurrentMatchList::reinit() {
    Response::reinit();
    m_matchLists.reset();
}

void ResponseCurrentMatchList::initWithDic(const nlohmann::json& dic) {
    Response::initWithDic(dic);
    // Cleared first, so that both early returns leave the list absent.
    m_matchLists.reset();
    if (!dic.is_object()) return;
    const auto data = dic.find(kKeyData);
    if (data == dic.end()) return;
    Matches matches;
    if (data->is_array()) {
        for (const auto& element : *data) {
            if (element.is_object()) matches.push_back(MatchInList::initWithDic(element));
        }
    }
    // Reached for a value of any type under the key: one that is not an array gives an empty list.
    m_matchLists = std::move(matches);
}

}  // namespace kq
