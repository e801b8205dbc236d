/*
 * Reads one prize of a match from its JSON object. Each field goes through the same helper, which
 * keeps an absent value apart from an empty text.
 */
#include "features/activities/core/PriceInMatch.h"

#include "foundation/JsonValue.h"

namespace kq {

std::optional<std::string> PriceInMatch::optionalText(const nlohmann::json& dic, const char* key) {
    const auto& value = JsonValue::member(dic, key);
    if (value.is_null()) return std::nullopt;
    return JsonValue::stringValue(value);
}

std::shared_ptr<PriceInMatch> PriceInMatch::initWithDic(const nlohmann::json& dic) {
    auto prize = std::make_shared<PriceInMatch>();
    prize->m_prizeno = optionalText(dic, "prizeno");
    prize->m_remark = optionalText(dic, "remark");
    prize->m_desc = optionalText(dic, "description");
    // "description" wins even as an empty text; only an absent value falls through to "desc".
    if (!prize->m_desc) prize->m_desc = optionalText(dic, "desc");
    return prize;
}

}  // namespace kq
