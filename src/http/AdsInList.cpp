#include "http/AdsInList.h"

#include "foundation/JsonValue.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"

#include <limits>

namespace kq {
namespace {

std::string adsText(const nlohmann::json& dic, const char* key) {
    return JsonValue::stringValue(JsonValue::member(dic, key));
}

int32_t adsNumber(const nlohmann::json& dic, const char* key) {
    const int64_t value = JsonValue::intValue(JsonValue::member(dic, key));
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value < kMin ? kMin : value > kMax ? kMax : value);
}

}  // namespace

std::shared_ptr<AdsInList> AdsInList::initWithDictionary(const nlohmann::json& dic) {
    auto ads = std::make_shared<AdsInList>();
    ads->m_titleValue = adsText(dic, "title");
    ads->m_datatypeValue = adsNumber(dic, "datatype");
    ads->m_descriptionValue = adsText(dic, "description");
    ads->m_urlValue = adsText(dic, "url");
    ads->m_resourceurlValue = adsText(dic, "resourceurl");
    ads->m_stayTimeValue = adsNumber(dic, "staytime");
    ads->m_resourcetypeValue = adsText(dic, "resourcetype");
    return ads;
}

void AdsInList::encodeWithCoder(KeyedArchiver& coder) const {
    coder.encodeString(m_titleValue, kArchiveKeys[0]);
    coder.encodeInt32(m_datatypeValue, kArchiveKeys[1]);
    coder.encodeString(m_descriptionValue, kArchiveKeys[2]);
    coder.encodeString(m_urlValue, kArchiveKeys[3]);
    coder.encodeString(m_resourceurlValue, kArchiveKeys[4]);
    coder.encodeInt32(m_stayTimeValue, kArchiveKeys[5]);
    coder.encodeString(m_resourcetypeValue, kArchiveKeys[6]);
}

bool AdsInList::initWithCoder(const KeyedUnarchiver& coder) {
    m_titleValue = coder.decodeString(kArchiveKeys[0]).value_or("");
    m_datatypeValue = coder.decodeInt32(kArchiveKeys[1]);
    m_descriptionValue = coder.decodeString(kArchiveKeys[2]).value_or("");
    m_urlValue = coder.decodeString(kArchiveKeys[3]).value_or("");
    m_resourceurlValue = coder.decodeString(kArchiveKeys[4]).value_or("");
    m_stayTimeValue = coder.decodeInt32(kArchiveKeys[5]);
    m_resourcetypeValue = coder.decodeString(kArchiveKeys[6]).value_or("");
    return true;
}

}  // namespace kq
