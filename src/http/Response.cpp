#include "http/Response.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace kq {
namespace {

int32_t clampToInt32(long double value) {
    constexpr auto kMin = static_cast<long double>(std::numeric_limits<int32_t>::min());
    constexpr auto kMax = static_cast<long double>(std::numeric_limits<int32_t>::max());
    if (std::isnan(value)) return 0;
    return static_cast<int32_t>(std::clamp(value, kMin, kMax));
}

// Leading white space, an optional sign and the digits that follow; anything after them is ignored.
int32_t leadingInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long double value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = std::min<long double>(value * 10 + (text[i] - '0'), 1e12L);
    }
    return clampToInt32(negative ? -value : value);
}

}  // namespace

void Response::reinit() {
    m_resultValue = 0;
    m_msgValue.clear();
}

void Response::initWithDic(const nlohmann::json& dic) {
    if (!dic.is_object() || dic.empty()) {
        m_resultValue = 0;
        m_msgValue = std::string(kMsgLoadFailed);
        return;
    }
    const auto result = dic.find(kKeyResult);
    m_resultValue = result == dic.end() ? 0 : intValue(*result);
    const auto msg = dic.find(kKeyMsg);
    m_msgValue = msg == dic.end() ? std::string() : stringValue(*msg);
    if (m_resultValue != kResultSuccess && m_msgValue.empty()) {
        m_msgValue = std::string(kMsgTimedOut);
    }
}

int32_t Response::intValue(const nlohmann::json& value) {
    if (value.is_null()) return kResultNull;
    if (value.is_number_integer()) {
        return value.is_number_unsigned() ? clampToInt32(static_cast<long double>(value.get<uint64_t>()))
                                          : clampToInt32(static_cast<long double>(value.get<int64_t>()));
    }
    if (value.is_number_float()) return clampToInt32(std::trunc(value.get<double>()));
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_string()) return leadingInteger(value.get_ref<const std::string&>());
    return 0;
}

std::string Response::stringValue(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return value.dump();
}

}  // namespace kq
