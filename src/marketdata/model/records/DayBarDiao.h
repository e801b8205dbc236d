#pragma once

#include "marketdata/model/records/VQMinutesData.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <memory>

namespace kq {

class DayBarData;

// One chart bar: the record of every chart series (day, minute, money flow) and the base of the trade tick.
// The bar accessors are virtual because a tick answers them from its price and quantity.
class DayBarDiao : public VQMinutesData {
public:
    // The day bar of the day-history reply.
    static constexpr size_t kRecordSize = 36;
    // The minute-history element of the minute-history reply.
    static constexpr size_t kMinuteElementSize = 26;

    DayBarDiao() = default;

    // A complete 36-byte day bar: int32 date at 0, floats open 4, high 8, low 12, close 16, double share 20
    // and turnover 28. Null when `record` is shorter than the bar; bytes after it are not read.
    static std::shared_ptr<DayBarDiao> objectWithData(ByteView record);
    // Date, open, high, low, close, share and turnover of a stored day bar.
    static std::shared_ptr<DayBarDiao> objectWithBarData(const DayBarData& bar);
    // A complete 26-byte minute-history element: uint16 time at 0 (kept raw), floats open 2, high 6, low 10,
    // close 14, int32 volume at 18 into share, float amount at 22 into turnover. Null when `element` is
    // shorter than the element.
    static std::shared_ptr<DayBarDiao> objectWithStruct(ByteView element);

    virtual float open() const { return m_open; }
    void setOpen(float value) { m_open = value; }
    virtual float high() const { return m_high; }
    void setHigh(float value) { m_high = value; }
    virtual float low() const { return m_low; }
    void setLow(float value) { m_low = value; }
    virtual float close() const { return m_close; }
    void setClose(float value) { m_close = value; }
    float avgPrice() const { return m_avgPrice; }
    void setAvgPrice(float value) { m_avgPrice = value; }
    // Volume.
    virtual double share() const { return m_share; }
    void setShare(double value) { m_share = value; }
    // Amount.
    double turnover() const { return m_turnover; }
    void setTurnover(double value) { m_turnover = value; }

    // A new bar carrying time, date, open, high, low, close, share and turnover only: the chart recomputes
    // the rest, so the copy's average price is 0.
    std::shared_ptr<DayBarDiao> copy() const;

private:
    float m_open = 0;
    float m_high = 0;
    float m_low = 0;
    float m_close = 0;
    float m_avgPrice = 0;
    double m_share = 0;
    double m_turnover = 0;
};

}  // namespace kq
