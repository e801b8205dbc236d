#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// One security's money-flow totals of today (12032), 51 bytes: head, char[11] UTF-8 code, then one
// 34-byte money-flow row whose values the reply holds itself.
class VEZ_QueryMarketMF_SUMResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZ_QueryMarketMF_SUMResponse";
    static constexpr size_t kFrameSize = 51;

    // Null below 51 bytes; bytes after the row are ignored. The type is not tested: the parser chose
    // this class by it.
    static std::shared_ptr<VEZ_QueryMarketMF_SUMResponse> objectWithData(ByteView frame);

    // Absent when the code field is not valid UTF-8.
    const std::optional<std::string>& itemCode() const { return m_itemCode; }
    void setItemCode(std::optional<std::string> itemCode) { m_itemCode = std::move(itemCode); }
    uint16_t TradeTime() const { return m_TradeTime; }
    void setTradeTime(uint16_t tradeTime) { m_TradeTime = tradeTime; }
    float inflow1() const { return m_inflow1; }
    void setInflow1(float value) { m_inflow1 = value; }
    float inflow2() const { return m_inflow2; }
    void setInflow2(float value) { m_inflow2 = value; }
    float inflow3() const { return m_inflow3; }
    void setInflow3(float value) { m_inflow3 = value; }
    float inflow4() const { return m_inflow4; }
    void setInflow4(float value) { m_inflow4 = value; }
    float outflow1() const { return m_outflow1; }
    void setOutflow1(float value) { m_outflow1 = value; }
    float outflow2() const { return m_outflow2; }
    void setOutflow2(float value) { m_outflow2 = value; }
    float outflow3() const { return m_outflow3; }
    void setOutflow3(float value) { m_outflow3 = value; }
    float outflow4() const { return m_outflow4; }
    void setOutflow4(float value) { m_outflow4 = value; }

private:
    std::optional<std::string> m_itemCode;
    uint16_t m_TradeTime = 0;
    float m_inflow1 = 0;
    float m_inflow2 = 0;
    float m_inflow3 = 0;
    float m_inflow4 = 0;
    float m_outflow1 = 0;
    float m_outflow2 = 0;
    float m_outflow3 = 0;
    float m_outflow4 = 0;
};

}  // namespace kq
