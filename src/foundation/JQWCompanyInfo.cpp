/*
 * Copies contact details out of a JSON object, with missing members left as empty text or empty
 * lists.
 */
#include "foundation/JQWCompanyInfo.h"

#include "foundation/JQWConfigValue.h"

namespace kq {

// A document that is no object is accepted: member() then yields null for each field.
JQWCompanyInfo::JQWCompanyInfo(const nlohmann::json& dic)
    : m_phone(JQWConfigValue::text(JQWConfigValue::member(dic, "phone"))),
      m_email(JQWConfigValue::text(JQWConfigValue::member(dic, "email"))),
      m_url(JQWConfigValue::text(JQWConfigValue::member(dic, "url"))),
      m_extra(JQWConfigValue::texts(JQWConfigValue::member(dic, "extra"))),
      m_extra_cht(JQWConfigValue::texts(JQWConfigValue::member(dic, "extra_cht"))),
      m_extra_en(JQWConfigValue::texts(JQWConfigValue::member(dic, "extra_en"))) {}

}  // namespace kq
