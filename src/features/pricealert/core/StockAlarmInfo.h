#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace kq {

// The server's form of one security's price alert: the rise-to and fall-to prices, the day-change threshold
// in percent and the server's two switches. A plain record has every number 0 and no code.
class StockAlarmInfo {
public:
    StockAlarmInfo() = default;
    StockAlarmInfo(std::string code, float highPrice, float lowPrice, float zdf, int32_t notice,
                   int32_t weixin);

    // Reads the server's record; anything missing or of another kind reads as empty or 0, never fails. A
    // null `dic` (a reply without "data") gives a plain record.
    static StockAlarmInfo initWithDic(const nlohmann::json& dic);
    // {"code", "price": {"hi", "lo", "zdf"}, "notice", "weixin"}: every value text, the prices with four
    // decimals, the switches as decimal integers.
    nlohmann::json getParamicDic() const;

    const std::string& m_itemcode() const { return m_itemcodeValue; }
    void setM_itemcode(std::string value) { m_itemcodeValue = std::move(value); }
    float m_highPrice() const { return m_highPriceValue; }
    void setM_highPrice(float value) { m_highPriceValue = value; }
    float m_lowPrice() const { return m_lowPriceValue; }
    void setM_lowPrice(float value) { m_lowPriceValue = value; }
    float m_zdf() const { return m_zdfValue; }
    void setM_zdf(float value) { m_zdfValue = value; }
    int32_t m_notice() const { return m_noticeValue; }
    void setM_notice(int32_t value) { m_noticeValue = value; }
    int32_t m_weixin() const { return m_weixinValue; }
    void setM_weixin(int32_t value) { m_weixinValue = value; }

    bool operator==(const StockAlarmInfo&) const = default;

private:
    std::string m_itemcodeValue;
    float m_highPriceValue = 0;
    float m_lowPriceValue = 0;
    float m_zdfValue = 0;
    int32_t m_noticeValue = 0;
    int32_t m_weixinValue = 0;
};

}  // namespace kq
