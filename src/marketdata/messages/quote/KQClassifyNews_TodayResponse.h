#pragma once

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/quote/KQMSG.h"

#include <memory>
#include <string_view>
#include <vector>

namespace kq {

// Today's classified news: the day's list as type 10025 over one or more packets, or one pushed headline
// as type 10020. Only the headlines meant for the marquee are kept, in arrival order.
class KQClassifyNews_TodayResponse : public VEZBaseResponse {
public:
    static constexpr int16_t kType = 10020;
    static constexpr int16_t kPackagedType = 10025;
    static constexpr std::string_view kClassName = "KQClassifyNews_TodayResponse";
    static constexpr size_t kPacketHeadSize = 15;
    static constexpr size_t kPacketCountOffset = 10;
    static constexpr size_t kPacketFinishedOffset = 14;
    static constexpr size_t kPushRecordOffset = 6;

    // One push frame of type 10020 whose length field is its byte count; null otherwise. The reply is
    // returned also when its record is skipped or malformed (its msgs then empty).
    static std::shared_ptr<KQClassifyNews_TodayResponse> objectWithData(ByteView frame);

    // One packet of type 10025: false for a short or mistyped packet. A malformed record drops itself and
    // the rest of its packet; the records before it stay.
    bool appendData(ByteView frame) override;

    const std::vector<std::shared_ptr<KQMSG>>& msgs() const { return m_msgs; }

private:
    std::vector<std::shared_ptr<KQMSG>> m_msgs;
};

}  // namespace kq
