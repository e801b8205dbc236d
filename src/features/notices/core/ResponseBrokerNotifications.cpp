/*
 * Turns the JSON answer into BrokerNotification values, tolerating fields that are absent or of
 * another type. initWithDic lets the base class read the answer, then passes each element of the
 * list to fromJson, which reads the fields through textOf and flagOf.
 */
#include "features/notices/core/ResponseBrokerNotifications.h"
#include "foundation/JsonNumber.h"

namespace kq {

namespace {

std::string textOf(const nlohmann::json& dic, const char* key) {
    if (!dic.contains(key)) {
        return {};
    }
    const nlohmann::json& value = dic.at(key);
    if (value.is_string()) {
        return value.get<std::string>();
    }
    // An id of 42 becomes "42" here; a fraction such as 1.5 fails the integer test and is dumped
    // as JSON text below.
    if (const auto number = JsonNumber::of<int64_t>(value, JsonNumber::Text::kRefused);
        number && value.is_number_integer()) {
        return std::to_string(*number);
    }
    if (value.is_number()) {
        return value.dump();
    }
    return {};
}

bool flagOf(const nlohmann::json& dic, const char* key) {
    if (!dic.contains(key)) {
        return false;
    }
    const nlohmann::json& value = dic.at(key);
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    if (value.is_number()) {
        return JsonNumber::of<double>(value).value_or(0) != 0;
    }
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        // Matched exactly: "True" counts, "yes" does not.
        return text == "1" || text == "true" || text == "TRUE" || text == "True";
    }
    return false;
}

}  // namespace

BrokerNotification BrokerNotification::fromJson(const nlohmann::json& dic) {
    BrokerNotification item;
    // The default item still enters the list, where its empty device ends the walk in
    // brokerNotificationsToShow.
    if (!dic.is_object()) {
        return item;
    }
    item.notiID = textOf(dic, "id");
    item.title = textOf(dic, "title");
    item.brokerOrg = textOf(dic, "brokerOrg");
    item.device = textOf(dic, "device");
    item.validateDateStart = textOf(dic, "validateDateStart");
    item.validateDateEnd = textOf(dic, "validateDateEnd");
    item.state = flagOf(dic, "state");
    item.content = textOf(dic, "content");
    return item;
}

void ResponseBrokerNotifications::reinit() {
    Response::reinit();
    m_data.clear();
}

void ResponseBrokerNotifications::initWithDic(const nlohmann::json& dic) {
    Response::initWithDic(dic);
    // Cleared before the shape test, so that an answer without a list does not leave the previous
    // answer's entries behind.
    m_data.clear();
    if (!dic.is_object() || !dic.contains(kKeyData) || !dic.at(kKeyData).is_array()) {
        return;
    }
    for (const auto& entry : dic.at(kKeyData)) {
        m_data.push_back(BrokerNotification::fromJson(entry));
    }
}

}  // namespace kq
