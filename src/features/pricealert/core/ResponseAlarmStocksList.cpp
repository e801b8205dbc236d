/*
 * Parses the list reply into plain members, with empty values for whatever is absent or oddly
 * shaped.
 */
#include "features/pricealert/core/ResponseAlarmStocksList.h"

namespace kq {

std::string ResponseAlarmStocksList::textOf(const nlohmann::json& data, const char* key) {
    if (!data.is_object()) {
        return {};
    }
    const auto found = data.find(key);
    // Nothing is converted: a uid sent as the number 42 gives the empty text, not "42".
    return found != data.end() && found->is_string() ? found->get<std::string>() : std::string();
}

void ResponseAlarmStocksList::reinit() {
    Response::reinit();
    m_uidValue.clear();
    m_chkCodeValue.clear();
    m_itemsValue = nlohmann::json::array();
}

void ResponseAlarmStocksList::initWithDic(const nlohmann::json& dic) {
    // Clearing comes first because the early returns below would otherwise leave an earlier
    // reply's values in place.
    reinit();
    Response::initWithDic(dic);
    if (!dic.is_object()) {
        return;
    }
    const auto data = dic.find(kKeyData);
    if (data == dic.end()) {
        return;
    }
    m_uidValue = textOf(*data, "uid");
    m_chkCodeValue = textOf(*data, "chk_code");
    if (data->is_object()) {
        if (const auto list = data->find("list"); list != data->end() && list->is_array()) {
            m_itemsValue = *list;
        }
    }
}

}  // namespace kq
