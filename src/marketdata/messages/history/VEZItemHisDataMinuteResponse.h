#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "platform/Bytes.h"
#include "platform/KeyedCoding.h"

namespace kq {

class DayBarDiao;

// Minute bars (11001), in several packets joined by the protocol parser; also the stored minute archive.
// A packet: the 42-byte header (head, code at 6, price type at 17, period at 21), 4 bytes not read, the
// last-packet flag at 46, int32 day-group count at 47, then the day groups: int32 date, int32 bar count n,
// n bars of 26 bytes.
//
// The archive keeps `days` under "days" and `dayCount` under "dayCount"; code, price type and period are
// not stored, so a restored reply answers them empty and 0.
class VEZItemHisDataMinuteResponse : public VEZBaseResponse, public KeyedCoding {
public:
    static constexpr std::string_view kClassName = "VEZItemHisDataMinuteResponse";
    static constexpr int16_t kReplyType = 11001;
    static constexpr size_t kHeaderSize = 42;
    static constexpr size_t kGroupHeadSize = 8;
    static constexpr size_t kBarSize = 26;

    static constexpr std::string_view kKeyDays = "days";
    static constexpr std::string_view kKeyDayCount = "dayCount";

    using Days = std::vector<std::shared_ptr<DayBarDiao>>;

    VEZItemHisDataMinuteResponse();
    ~VEZItemHisDataMinuteResponse() override;

    // A reply with the frame's type only (null under 6 bytes): the bars come through appendData().
    static std::shared_ptr<VEZItemHisDataMinuteResponse> objectWithData(ByteView frame);

    // Joins one 11001 packet; false for another type, a packet too short for its flag or count, and a day
    // group that runs past the packet's end (the bars already taken from the packet go with the reply the
    // parser then drops). `finished` follows the flag of every packet that gets as far as its flag.
    bool appendData(ByteView frame) override;

    // From the first packet that carries a valid code; later packets do not change it.
    const std::optional<std::string>& itemCode() const { return m_itemCode; }
    void setItemCode(std::optional<std::string> itemCode) { m_itemCode = std::move(itemCode); }
    // The bars of all days in arrival order, each dated with its group's date.
    const Days& days() const { return m_days; }
    void setDays(Days days) { m_days = std::move(days); }
    // Day groups taken in, over all packets.
    int32_t dayCount() const { return m_dayCount; }
    void setDayCount(int32_t count) { m_dayCount = count; }
    int32_t priceType() const { return m_priceType; }
    void setPriceType(int32_t priceType) { m_priceType = priceType; }
    int32_t periodArg() const { return m_periodArg; }
    void setPeriodArg(int32_t minutes) { m_periodArg = minutes; }

    std::string description() const;

    std::string classNameForCoder() const override { return std::string(kClassName); }
    void encodeWithCoder(KeyedArchiver& coder) const override;
    bool initWithCoder(const KeyedUnarchiver& coder) override;

private:
    std::optional<std::string> m_itemCode;
    Days m_days;
    int32_t m_dayCount = 0;
    int32_t m_priceType = 0;
    int32_t m_periodArg = 0;
};

}  // namespace kq
