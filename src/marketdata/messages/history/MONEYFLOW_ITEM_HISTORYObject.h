#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/Bytes.h"

namespace kq {

class ByteReader;

// One money-flow row: inflow and outflow in the four order-size classes, 1 super-large, 2 large,
// 3 medium, 4 small, as the server sends them (no scaling).
//
// Row, 34 bytes: uint16 TradeTime, float32 inflow1..inflow4, float32 outflow1..outflow4.
class MONEYFLOW_ITEM_HISTORYObject {
public:
    static constexpr size_t kRowSize = 34;

    // Null when `row` holds fewer than 34 bytes.
    static std::shared_ptr<MONEYFLOW_ITEM_HISTORYObject> objectWithData(ByteView row);
    // The next row of `reader`; the reader fails, and the row stays 0, when it runs out.
    static MONEYFLOW_ITEM_HISTORYObject readRow(ByteReader& reader);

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
