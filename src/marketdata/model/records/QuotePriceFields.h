#pragma once

namespace kq {

// The day's figures of a security as every snapshot record carries them, whatever its layout: the previous
// close, open, high, low and last price (nominal), the volume (share) and the turnover.
class QuotePriceFields {
public:
    float prvClose() const { return m_prvClose; }
    void setPrvClose(float value) { m_prvClose = value; }
    float open() const { return m_open; }
    void setOpen(float value) { m_open = value; }
    float high() const { return m_high; }
    void setHigh(float value) { m_high = value; }
    float low() const { return m_low; }
    void setLow(float value) { m_low = value; }
    // The last price.
    float nominal() const { return m_nominal; }
    void setNominal(float value) { m_nominal = value; }
    float share() const { return m_share; }
    void setShare(float value) { m_share = value; }
    float turnover() const { return m_turnover; }
    void setTurnover(float value) { m_turnover = value; }

protected:
    float m_prvClose = 0;
    float m_open = 0;
    float m_high = 0;
    float m_low = 0;
    float m_nominal = 0;
    float m_share = 0;
    float m_turnover = 0;
};

}  // namespace kq
