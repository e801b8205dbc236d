/*
 * Converts a price alert between the server's JSON and typed fields. Reading takes numbers or
 * numeric text, passes both through double and falls back to 0. Writing turns each value into
 * text, which the same helpers can read back.
 */
#include "features/pricealert/core/StockAlarmInfo.h"
#include "foundation/JsonNumber.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace kq {

namespace {

// A JSON number, or text that reads wholly as one; anything else is absent and reads as 0.
double numberOf(const nlohmann::json& dic, const char* key) {
    const auto found = dic.find(key);
    if (found == dic.end()) {
        return 0;
    }
    if (found->is_number()) {
        return JsonNumber::of<double>(*found).value_or(0);
    }
    if (found->is_string()) {
        const std::string& text = found->get_ref<const std::string&>();
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // The parse must end at the last character: "12.5" gives 12.5, but "12.5%" gives 0. The
        // finite test turns away "inf", "nan" and overflow such as "1e999".
        if (!text.empty() && end == text.c_str() + text.size() && std::isfinite(value)) {
            return value;
        }
    }
    return 0;
}

int32_t integerOf(const nlohmann::json& dic, const char* key) {
    const double value = numberOf(dic, key);
    // A switch far outside 32 bits is no switch the server sent on purpose.
    if (!(value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())) {
        return 0;
    }
    // The cast drops the fraction, so "1.9" gives 1; the range test must precede it, since
    // converting an out-of-range double is undefined.
    return static_cast<int32_t>(value);
}

float floatOf(const nlohmann::json& dic, const char* key) {
    const double value = numberOf(dic, key);
    // Checked before narrowing: 1e39 is beyond float and becomes 0, and a NaN fails the comparison
    // too.
    return std::fabs(value) <= std::numeric_limits<float>::max() ? static_cast<float>(value) : 0.0f;
}

std::string fourDecimals(float value) {
    // The largest float takes 39 digits, so sign, point and decimals make 45 characters, within
    // the buffer.
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(value));
    return text;
}

}  // namespace

StockAlarmInfo::StockAlarmInfo(std::string code, float highPrice, float lowPrice, float zdf, int32_t notice,
                               int32_t weixin)
    : m_itemcodeValue(std::move(code)),
      m_highPriceValue(highPrice),
      m_lowPriceValue(lowPrice),
      m_zdfValue(zdf),
      m_noticeValue(notice),
      m_weixinValue(weixin) {}

StockAlarmInfo StockAlarmInfo::initWithDic(const nlohmann::json& dic) {
    StockAlarmInfo info;
    if (!dic.is_object()) {
        return info;
    }
    if (const auto code = dic.find("code"); code != dic.end() && code->is_string()) {
        info.m_itemcodeValue = code->get<std::string>();
    }
    // Without a price object the thresholds stay 0, and the switches are still read.
    if (const auto price = dic.find("price"); price != dic.end() && price->is_object() && !price->empty()) {
        info.m_highPriceValue = floatOf(*price, "hi");
        info.m_lowPriceValue = floatOf(*price, "lo");
        info.m_zdfValue = floatOf(*price, "zdf");
    }
    info.m_noticeValue = integerOf(dic, "notice");
    info.m_weixinValue = integerOf(dic, "weixin");
    return info;
}

// Rounding can lose a tiny threshold: 0.00004 is written as "0.0000" and reads back as 0.
nlohmann::json StockAlarmInfo::getParamicDic() const {
    return nlohmann::json{{"code", m_itemcodeValue},
                          {"price",
                           {{"hi", fourDecimals(m_highPriceValue)},
                            {"lo", fourDecimals(m_lowPriceValue)},
                            {"zdf", fourDecimals(m_zdfValue)}}},
                          {"notice", std::to_string(m_noticeValue)},
                          {"weixin", std::to_string(m_weixinValue)}};
}

}  // namespace kq
