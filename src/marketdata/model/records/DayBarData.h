#pragma once

#include "platform/Bytes.h"
#include "platform/KeyedCoding.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kq {

// One daily bar of the history engine, from the day-bar sections of the history replies 10009 and 10037. The
// day-history files are keyed archives of arrays of these records, so the class name and the seven coder keys
// are a stored format.
class DayBarData : public KeyedCoding {
public:
    static constexpr std::string_view kClassName = "DayBarData";
    static constexpr size_t kRecordSize = 28;
    // The minute-history element that objectWithStruct() reads.
    static constexpr size_t kMinuteElementSize = 26;

    static constexpr std::string_view kKeyDate = "date";
    static constexpr std::string_view kKeyOpen = "open";
    static constexpr std::string_view kKeyHigh = "high";
    static constexpr std::string_view kKeyLow = "low";
    static constexpr std::string_view kKeyClose = "close";
    static constexpr std::string_view kKeyShare = "share";
    static constexpr std::string_view kKeyTurnover = "turnover";

    DayBarData() = default;

    // Up to 28 bytes read into a zeroed record: int32 date at 0, floats open 4, high 8, low 12, close 16,
    // volume 20 and amount 24 (widened). Short data gives zeros for the bytes it lacks.
    static std::shared_ptr<DayBarData> objectWithData(ByteView data);
    // A complete 26-byte minute-history element (its time at 0 is not read; date stays 0 for the caller).
    // Null when `element` is shorter.
    static std::shared_ptr<DayBarData> objectWithStruct(ByteView element);

    int32_t date() const { return m_date; }
    void setDate(int32_t value) { m_date = value; }
    float open() const { return m_open; }
    void setOpen(float value) { m_open = value; }
    float high() const { return m_high; }
    void setHigh(float value) { m_high = value; }
    float low() const { return m_low; }
    void setLow(float value) { m_low = value; }
    float close() const { return m_close; }
    void setClose(float value) { m_close = value; }
    // Volume.
    double share() const { return m_share; }
    void setShare(double value) { m_share = value; }
    // Amount.
    double turnover() const { return m_turnover; }
    void setTurnover(double value) { m_turnover = value; }

    // A distinct object with the seven fields; the mutable copy is the same.
    std::shared_ptr<DayBarData> copy() const { return std::make_shared<DayBarData>(*this); }
    std::shared_ptr<DayBarData> mutableCopy() const { return copy(); }

    // The seven fields in field order, prices and amounts with two decimals, each followed by a blank.
    std::string description() const;

    std::string classNameForCoder() const override { return std::string(kClassName); }
    void encodeWithCoder(KeyedArchiver& coder) const override;
    bool initWithCoder(const KeyedUnarchiver& coder) override;

private:
    int32_t m_date = 0;
    float m_open = 0;
    float m_high = 0;
    float m_low = 0;
    float m_close = 0;
    double m_share = 0;
    double m_turnover = 0;
};

}  // namespace kq
