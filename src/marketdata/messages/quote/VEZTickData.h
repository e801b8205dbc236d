#pragma once

#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kq {

// One trade tick as the item-ticks reply embeds it: a 20-byte packed record without a frame head. Nothing in
// the system interprets `time`, `Type` or `dir`; they are kept as sent.
class VEZTickData {
public:
    // time uint32 at 0, Type uint8 at 4, price float32 at 5, share float32 at 9, turnover float32 at 13,
    // dir uint8 at 17, brokerNo int16 at 18.
    static constexpr size_t kRecordSize = 20;

    VEZTickData() = default;

    // Reads at most 20 bytes from the start of `data` into a zeroed record, so short data leaves the missing
    // fields 0. Never null.
    static std::shared_ptr<VEZTickData> objectWithData(ByteView data);

    uint32_t time() const { return m_time; }
    void setTime(uint32_t value) { m_time = value; }
    uint8_t Type() const { return m_Type; }
    void setType(uint8_t value) { m_Type = value; }
    float price() const { return m_price; }
    void setPrice(float value) { m_price = value; }
    float share() const { return m_share; }
    void setShare(float value) { m_share = value; }
    float turnover() const { return m_turnover; }
    void setTurnover(float value) { m_turnover = value; }
    // The wire byte read unsigned: 255 stays 255.
    int16_t dir() const { return m_dir; }
    void setDir(int16_t value) { m_dir = value; }
    int16_t brokerNo() const { return m_brokerNo; }
    void setBrokerNo(int16_t value) { m_brokerNo = value; }

private:
    uint32_t m_time = 0;
    uint8_t m_Type = 0;
    float m_price = 0;
    float m_share = 0;
    float m_turnover = 0;
    int16_t m_dir = 0;
    int16_t m_brokerNo = 0;
};

}  // namespace kq
