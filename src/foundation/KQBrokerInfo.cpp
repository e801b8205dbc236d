#include "foundation/KQBrokerInfo.h"

#include "foundation/JsonValue.h"

namespace kq {

KQBrokerInfo::KQBrokerInfo(const nlohmann::json& dic) {
    const auto text = [&dic](const char* key) { return JsonValue::stringValue(JsonValue::member(dic, key)); };
    m_org = text("org");
    m_centerCode = text("centerCode");
    m_cn_name = text("cn_name");
    m_cht_name = text("cht_name");
    m_logoUrl = text("logoUrl");
}

}  // namespace kq
