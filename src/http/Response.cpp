#include "http/Response.h"
#include "foundation/JsonNumber.h"

#include "platform/CheckedInteger.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <type_traits>

namespace kq {
namespace {

// A number that does not fit in 32 bits is clamped toward its sign; the conversion itself is the checked one.
template <typename T>
int32_t clampedInt32(T value) {
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(value)) return 0;
    }
    if (const auto fitting = checkedInteger<int32_t>(value)) return *fitting;
    bool negative = false;
    if constexpr (std::is_signed_v<T>) negative = value < 0;
    return negative ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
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
    // Held below 10^12, far beyond 32 bits, so that no run of digits can overflow.
    constexpr int64_t kCeiling = 1'000'000'000'000;
    int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), kCeiling);
    }
    return clampedInt32(negative ? -value : value);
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
    if (value.is_number()) return JsonNumber::saturated<int32_t>(value).value_or(0);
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
