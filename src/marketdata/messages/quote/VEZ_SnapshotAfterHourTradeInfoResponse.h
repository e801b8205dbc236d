#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/quote/SnapshotAfterHourTradeInfo.h"

namespace kq {

// After-hours snapshots: the 11073 push carries one 40-byte record at offset 6; the 10095 reply (items
// data of type 26) an int32 count at 6 and that many records from 10. Other types are not this class's.
class VEZ_SnapshotAfterHourTradeInfoResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZ_SnapshotAfterHourTradeInfoResponse";
    static constexpr int16_t kReplyType = 10095;
    static constexpr int16_t kPushType = 11073;

    // Null for a frame shorter than its records and for any type but 10095 and 11073. A count of 0 or
    // below gives an empty list.
    static std::shared_ptr<VEZ_SnapshotAfterHourTradeInfoResponse> objectWithData(ByteView frame);

    // In frame order.
    const std::vector<std::shared_ptr<SnapshotAfterHourTradeInfo>>& snapShots() const { return m_snapShots; }
    void setSnapShots(std::vector<std::shared_ptr<SnapshotAfterHourTradeInfo>> snapShots) {
        m_snapShots = std::move(snapShots);
    }

private:
    std::vector<std::shared_ptr<SnapshotAfterHourTradeInfo>> m_snapShots;
};

}  // namespace kq
