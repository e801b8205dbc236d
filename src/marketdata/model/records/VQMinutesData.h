#pragma once

#include <cstdint>
#include <string>

namespace kq {

// One point of a minute line, and the root of the chart record family (VQMinutesData → DayBarDiao →
// ItemTradeTick). The history engine fills it in the bars and minute points it makes. `volume` and `amount`
// are virtual because a trade tick answers them from its own quantity and amount, so a tick can stand
// wherever a point is expected. No lock: the owners of the arrays that hold records guard them.
class VQMinutesData {
public:
    VQMinutesData() = default;
    virtual ~VQMinutesData() = default;
    VQMinutesData(const VQMinutesData&) = default;
    VQMinutesData& operator=(const VQMinutesData&) = default;

    // Trading date yyyymmdd.
    int32_t date() const { return m_date; }
    void setDate(int32_t value) { m_date = value; }
    // Time of day HHmmss.
    int32_t time() const { return m_time; }
    void setTime(int32_t value) { m_time = value; }
    // Last price of the point; for a tick the trade price.
    float price() const { return m_price; }
    void setPrice(float value) { m_price = value; }
    // Average price up to this point: the chart's average-price line.
    float avg() const { return m_avg; }
    void setAvg(float value) { m_avg = value; }
    virtual float volume() const { return m_volume; }
    void setVolume(float value) { m_volume = value; }
    // Turnover in money.
    virtual float amount() const { return m_amount; }
    void setAmount(float value) { m_amount = value; }

    // "date time price avg volume amount", the four numbers with two decimals.
    virtual std::string description() const;

private:
    int32_t m_date = 0;
    int32_t m_time = 0;
    float m_price = 0;
    float m_avg = 0;
    float m_volume = 0;
    float m_amount = 0;
};

}  // namespace kq
