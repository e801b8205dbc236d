#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "platform/Bytes.h"

namespace kq {

class DayBarData;

// Renewed day history (10037), in several packets: the 32-byte history packet header (count at 27, last-
// packet flag at 31) followed by 28-byte day bars. The protocol parser does not join this type; a caller that
// wants it feeds the packets to appendData() itself.
class VEZ_RequestRenewItemHistoryData_Response : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZ_RequestRenewItemHistoryData_Response";
    static constexpr int16_t kReplyType = 10037;
    static constexpr size_t kPacketHeadSize = 32;
    static constexpr size_t kCountOffset = 27;
    static constexpr size_t kFlagOffset = 31;

    using DayBars = std::vector<std::shared_ptr<DayBarData>>;

    VEZ_RequestRenewItemHistoryData_Response();
    ~VEZ_RequestRenewItemHistoryData_Response() override;

    // A reply with the frame's type only (null under 6 bytes): the bars come through appendData().
    static std::shared_ptr<VEZ_RequestRenewItemHistoryData_Response> objectWithData(ByteView frame);

    // Joins one 10037 packet; false for another type or a packet shorter than its header and bars. A set
    // flag sets `finished` even on a packet refused for its size; nothing here clears it. No code is taken.
    bool appendData(ByteView frame) override;

    const DayBars& dayBars() const { return m_dayBars; }
    void setDayBars(DayBars bars) { m_dayBars = std::move(bars); }

private:
    DayBars m_dayBars;
};

}  // namespace kq
