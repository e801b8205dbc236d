/*
 * Turns the decoded reply into the four texts of the maintenance window. Each parse clears them
 * first, so a reply without a usable data object leaves them empty instead of showing the previous
 * window.
 */
#include "features/update/core/ResponseCheckBeforeUpdate.h"

namespace kq {

void ResponseCheckBeforeUpdate::reinit() {
    Response::reinit();
    m_start.clear();
    m_end.clear();
    m_description.clear();
    m_version.clear();
}

void ResponseCheckBeforeUpdate::initWithDic(const nlohmann::json& dic) {
    Response::initWithDic(dic);
    m_start.clear();
    m_end.clear();
    m_description.clear();
    m_version.clear();
    if (!dic.is_object() || !dic.contains(kKeyData) || !dic.at(kKeyData).is_object() ||
        dic.at(kKeyData).empty()) {
        return;
    }
    const nlohmann::json& data = dic.at(kKeyData);
    const auto read = [&data](const char* key) {
        // An absent key reads as empty text. Keys are case-sensitive: "Version" is capitalised,
        // unlike the other three.
        return data.contains(key) ? stringValue(data.at(key)) : std::string();
    };
    m_start = read("start");
    m_end = read("end");
    m_description = read("description");
    m_version = read("Version");
}

}  // namespace kq
