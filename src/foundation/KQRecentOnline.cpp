/*
 * Fills a broker announcement from a JSON entry and tests its date window.
 */
#include "foundation/KQRecentOnline.h"

#include "foundation/JsonValue.h"

namespace kq {

KQRecentOnline::KQRecentOnline(const nlohmann::json& dic) {
    const auto text = [&dic](const char* key) { return JsonValue::stringValue(JsonValue::member(dic, key)); };
    m_org = text("org");
    m_adver = text("adver");
    m_publicDate = text("publicDate");
    m_expireDate = text("expireDate");
}

// The first day counts and the expire day does not, so equal dates never match.
bool KQRecentOnline::isCurrentOn(int64_t today) const {
    return JsonValue::intValue(m_publicDate) <= today && today < JsonValue::intValue(m_expireDate);
}

}  // namespace kq
