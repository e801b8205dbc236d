#pragma once

namespace kq {

// One price row of the day's ticks: the volume traded at that price, split into inner (at the bid), outer
// (at the ask) and unclassified volume, and its share of the day's volume. The stock's per-price table makes
// and fills them; the trade-ticks card shows them. Every field starts at 0.
class KQTickDataHash {
public:
    // The price of the first tick that made the row.
    float price() const { return m_price; }
    void setPrice(float value) { m_price = value; }
    double totalNeipan() const { return m_totalNeipan; }
    void setTotalNeipan(double value) { m_totalNeipan = value; }
    double totalWaipan() const { return m_totalWaipan; }
    void setTotalWaipan(double value) { m_totalWaipan = value; }
    double unknownPan() const { return m_unknownPan; }
    void setUnknownPan(double value) { m_unknownPan = value; }
    double totalVol() const { return m_totalVol; }
    void setTotalVol(double value) { m_totalVol = value; }
    // totalVol as a fraction of the day's volume, 0 to 1.
    float percent() const { return m_percent; }
    void setPercent(float value) { m_percent = value; }

private:
    float m_price = 0;
    double m_totalNeipan = 0;
    double m_totalWaipan = 0;
    double m_unknownPan = 0;
    double m_totalVol = 0;
    float m_percent = 0;
};

}  // namespace kq
