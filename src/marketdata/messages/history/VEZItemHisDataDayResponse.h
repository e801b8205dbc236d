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

namespace kq {

class DayBarDiao;

// Day bars (11003), in several packets joined by the protocol parser. A packet: the 34-byte header (head,
// code at 6), 4 bytes not read, the last-packet flag at 38, int32 bar count at 39, then 36-byte bars (int32
// date, float32 open, high, low, close, float64 share, float64 turnover).
class VEZItemHisDataDayResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZItemHisDataDayResponse";
    static constexpr int16_t kReplyType = 11003;
    static constexpr size_t kHeaderSize = 34;

    using Days = std::vector<std::shared_ptr<DayBarDiao>>;

    VEZItemHisDataDayResponse();
    ~VEZItemHisDataDayResponse() override;

    // A reply with the frame's type only (null under 6 bytes): the bars come through appendData().
    static std::shared_ptr<VEZItemHisDataDayResponse> objectWithData(ByteView frame);

    // Joins one 11003 packet; false for another type or a packet too short for its flag, count or bars.
    // `finished` follows the flag of every packet that gets as far as its flag.
    bool appendData(ByteView frame) override;

    // From the first packet that carries a valid code; later packets do not change it.
    const std::optional<std::string>& itemCode() const { return m_itemCode; }
    void setItemCode(std::optional<std::string> itemCode) { m_itemCode = std::move(itemCode); }
    // In arrival order. The downloader may replace them with the bars merged with its archive.
    const Days& days() const { return m_days; }
    void setDays(Days days) { m_days = std::move(days); }

    std::string description() const;

private:
    std::optional<std::string> m_itemCode;
    Days m_days;
};

}  // namespace kq
