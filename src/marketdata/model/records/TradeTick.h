#pragma once

#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kq {

// One tick of the tick section of the history reply (10047). Unlike ItemTradeTick it keeps its time as the
// raw frame time (two-second units since midnight).
class TradeTick {
public:
    static constexpr size_t kRecordSize = 22;

    TradeTick() = default;

    // Up to 22 bytes read into a zeroed record: int8 type at 0, uint16 frame time 1, uint16 key 3, floats
    // price 5, shares 9, turnover 13, uint16 tick id 17, int8 side 19 (sign-extended), uint16 broker 20.
    static std::shared_ptr<TradeTick> objectWithData(ByteView data);

    char byType() const { return m_byType; }
    void setByType(char value) { m_byType = value; }
    int32_t tickTime() const { return m_tickTime; }
    void setTickTime(int32_t value) { m_tickTime = value; }
    // A 16-bit value that nothing reads; carried as received.
    int32_t key() const { return m_key; }
    void setKey(int32_t value) { m_key = value; }
    float price() const { return m_price; }
    void setPrice(float value) { m_price = value; }
    float shares() const { return m_shares; }
    void setShares(float value) { m_shares = value; }
    float turnover() const { return m_turnover; }
    void setTurnover(float value) { m_turnover = value; }
    int32_t tickID() const { return m_tickID; }
    void setTickID(int32_t value) { m_tickID = value; }
    // -1 outer, 1 inner, anything else unclassified (as ItemTradeTick::inOutFlag).
    int16_t inoutFlag() const { return m_inoutFlag; }
    void setInoutFlag(int16_t value) { m_inoutFlag = value; }
    int32_t brokerNo() const { return m_brokerNo; }
    void setBrokerNo(int32_t value) { m_brokerNo = value; }

private:
    char m_byType = 0;
    int32_t m_tickTime = 0;
    int32_t m_key = 0;
    float m_price = 0;
    float m_shares = 0;
    float m_turnover = 0;
    int32_t m_tickID = 0;
    int16_t m_inoutFlag = 0;
    int32_t m_brokerNo = 0;
};

}  // namespace kq
