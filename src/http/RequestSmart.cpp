#include "http/RequestSmart.h"

#include "foundation/AppUser.h"

namespace kq {

RequestSmart::RequestSmart() {
    const AppUser& user = AppUser::defaultUser();
    const auto uid = user.uid();
    m_userIdValue = uid ? *uid : user.UAPID().value_or("");
}

std::string RequestSmart::postRequestURL() const {
    Pairs pairs = commonPairs(true);
    pairs.emplace_back(kKeyUid, m_userIdValue);
    return joinAddress(requestUrl(), pairs);
}

std::string RequestSmart::getRequestURL() const {
    Pairs pairs;
    const nlohmann::json params = requestParamsDic();
    if (params.is_object()) {
        for (const auto& [key, value] : params.items()) {
            pairs.emplace_back(percentEncodeAll(key), percentEncodeAll(queryText(value)));
        }
    }
    for (auto& [name, value] : commonPairs(true)) setPair(pairs, name, std::move(value));
    setPair(pairs, kKeyUid, m_userIdValue);
    return joinAddress(requestUrl(), pairs);
}

std::string RequestSmart::percentEncodeAll(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')) {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        }
    }
    return out;
}

}  // namespace kq
