/*
 * Reads the IPO settings from a JSON object, with absent members giving false, empty text or 0.
 */
#include "foundation/JQWIPOInfo.h"

#include "foundation/JQWConfigValue.h"

namespace kq {

// integerOf() clamps the view type to 16 bits, so 40000 becomes 32767.
JQWIPOInfo::JQWIPOInfo(const nlohmann::json& dic)
    : m_show(JQWConfigValue::flag(JQWConfigValue::member(dic, "show"))),
      m_IPO_disclaimer_URL(JQWConfigValue::text(JQWConfigValue::member(dic, "IPO_disclaimer_URL"))),
      m_IPO_user_confirmation_URL(JQWConfigValue::text(JQWConfigValue::member(dic, "IPO_user_confirmation_URL"))),
      m_IPOApplyViewType(JQWConfigValue::integerOf<int16_t>(JQWConfigValue::member(dic, "IPOApplyViewType"))) {}

}  // namespace kq
