#include "http/BrokerageInfo.h"

#include "http/Response.h"

#include <initializer_list>
#include <utility>

namespace kq {

BrokerageInfo::BrokerageInfo(const nlohmann::json& dic) {
    if (!dic.is_object()) {
        return;
    }
    const auto text = [&](const char* key, Text& field) {
        if (const auto it = dic.find(key); it != dic.end()) {
            field = it->is_null() ? std::string() : Response::stringValue(*it);
        }
    };
    const std::initializer_list<std::pair<const char*, Text*>> texts = {
        {"cn", &m_cn}, {"mp", &m_mp}, {"ct", &m_ct},   {"tel", &m_tel}, {"ul", &m_ul},
        {"sv", &m_sv}, {"cd", &m_cd}, {"bd", &m_bd},   {"bo", &m_bo},   {"bp", &m_bp},
        {"pn", &m_pn}, {"hl", &m_hl}, {"tag", &m_tag}, {"ip", &m_ip},   {"ceref", &m_ceref},
    };
    for (const auto& [key, field] : texts) {
        text(key, *field);
    }
    if (const auto it = dic.find("cc"); it != dic.end()) {
        // A null counts as no number.
        const int32_t value = Response::intValue(*it);
        m_cc = std::to_string(value == Response::kResultNull ? 0 : value);
    }
    if (const auto it = dic.find("iu"); it != dic.end()) {
        const int32_t value = Response::intValue(*it);
        m_iu = value == Response::kResultNull ? 0 : value;
    }
}

std::shared_ptr<BrokerageInfo> BrokerageInfo::initWithDic(const nlohmann::json& dic) {
    return std::make_shared<BrokerageInfo>(dic);
}

}  // namespace kq
