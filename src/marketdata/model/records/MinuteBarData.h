#pragma once

#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kq {

// One N-minute bar of the minute and fifteen-minute sections of the history reply (10010, 10011).
class MinuteBarData {
public:
    static constexpr size_t kRecordSize = 32;

    MinuteBarData() = default;

    // Up to 32 bytes read into a zeroed record: int32 date at 0, int32 time at 4, then floats open 8, high
    // 12, low 16, close 20, share 24, turnover 28.
    static std::shared_ptr<MinuteBarData> objectWithData(ByteView data);

    int32_t date() const { return m_date; }
    void setDate(int32_t value) { m_date = value; }
    // In whatever unit the history service sends; carried unchanged.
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
    int32_t m_date = 0;
    int32_t m_time = 0;
    float m_open = 0;
    float m_high = 0;
    float m_low = 0;
    float m_close = 0;
    float m_share = 0;
    float m_turnover = 0;
};

}  // namespace kq
