#pragma once

#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kq {

// One one-minute bar of reply 11031.
class MinuteRec {
public:
    static constexpr size_t kRecordSize = 34;

    MinuteRec() = default;

    // Up to 34 bytes read into a zeroed record: uint16 time at 0, floats open 2, high 6, low 10, close 14,
    // then doubles share 18 and turnover 26, each rounded to float.
    static std::shared_ptr<MinuteRec> objectWithData(ByteView data);

    // The record's 16-bit time, carried unchanged.
    int32_t time() const { return m_time; }
    void setTime(int32_t value) { m_time = value; }
    float open() const { return m_open; }
    void setOpen(float value) { m_open = value; }
    float high() const { return m_high; }
    void setHigh(float value) { m_high = value; }
    float low() const { return m_low; }
    void setLow(float value) { m_low = value; }
    float close() const { return m_close; }
    void setClose(float value) { m_close = value; }
    float share() const { return m_share; }
    void setShare(float value) { m_share = value; }
    float turnover() const { return m_turnover; }
    void setTurnover(float value) { m_turnover = value; }

private:
    int32_t m_time = 0;
    float m_open = 0;
    float m_high = 0;
    float m_low = 0;
    float m_close = 0;
    float m_share = 0;
    float m_turnover = 0;
};

}  // namespace kq
