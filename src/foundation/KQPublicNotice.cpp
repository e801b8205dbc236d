/*
 * Reads a notice from a JSON entry and tells whether a given day falls inside its date window.
 */
#include "foundation/KQPublicNotice.h"

#include "foundation/JsonValue.h"

namespace kq {

KQPublicNotice::KQPublicNotice(const nlohmann::json& dic) {
    const auto text = [&dic](const char* key) { return JsonValue::stringValue(JsonValue::member(dic, key)); };
    m_noticeid = text("noticeid");
    m_title = text("title");
    m_content = text("content");
    m_outsideAppOpen = JsonValue::boolValue(JsonValue::member(dic, "outsideAppOpen"));
    m_url = text("url");
    m_publicDate = text("publicDate");
    m_expireDate = text("expireDate");
}

// Eight-digit dates with the year first sort as numbers; equal dates leave no open day.
bool KQPublicNotice::isCurrentOn(int64_t today) const {
    return JsonValue::intValue(m_publicDate) <= today && today < JsonValue::intValue(m_expireDate);
}

}  // namespace kq
