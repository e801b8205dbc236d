#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// One contract month of a futures product, from a futures-list value "code,yyyymm".
class KQQiZhiStockCodeDate {
public:
    // Exactly one comma: the code before it, the month after it; anything else gives an empty record (no
    // code, month 0), which names no security.
    static KQQiZhiStockCodeDate objectWithString(std::string_view text);

    const std::string& stockCode() const { return m_stockCode; }
    void setStockCode(std::string value) { m_stockCode = std::move(value); }
    int32_t date() const { return m_date; }
    void setDate(int32_t value) { m_date = value; }

    // "三月(HSIH4)": the month's name in the interface language `lang` and the code without its market
    // letter; nothing without a code or for a month outside 1 to 12.
    std::optional<std::string> description(uint64_t lang) const;

private:
    std::string m_stockCode;
    int32_t m_date = 0;
};

}  // namespace kq
