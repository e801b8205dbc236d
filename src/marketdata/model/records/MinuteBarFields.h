#pragma once

#include <cstdint>

namespace kq {

// What every minute bar of the history replies carries, whatever its record's layout: its time and its
// prices, volume and turnover.
class MinuteBarFields {
public:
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
    int32_t m_time = 0;
    float m_open = 0;
    float m_high = 0;
    float m_low = 0;
    float m_close = 0;
    float m_share = 0;
    float m_turnover = 0;
};

}  // namespace kq
