#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "platform/Bytes.h"

namespace kq {

class MinuteRec;

// The one-minute records of one day (11031), one frame: a 41-byte header (head, 21 bytes not read, int32
// state at 27, 4 bytes not read, int32 record count at 35, 2 bytes not read), then 34-byte records.
class VEZItemMinite1Reponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZItemMinite1Reponse";
    static constexpr int16_t kReplyType = 11031;
    static constexpr size_t kHeaderSize = 41;
    static constexpr size_t kStateOffset = 27;
    static constexpr size_t kCountOffset = 35;
    static constexpr int32_t kNoState = -1;

    using MinuteRecs = std::vector<std::shared_ptr<MinuteRec>>;

    VEZItemMinite1Reponse();
    ~VEZItemMinite1Reponse() override;

    // Null for another type or a frame shorter than its header and records. The reply is made plainly, not
    // through the base, so its `type` stays 0.
    static std::shared_ptr<VEZItemMinite1Reponse> objectWithData(ByteView frame);

    // As the server reports it; -1 until a frame sets it.
    int32_t responseState() const { return m_responseState; }
    void setResponseState(int32_t state) { m_responseState = state; }
    const MinuteRecs& minute_recs() const { return m_minute_recs; }
    void setMinute_recs(MinuteRecs recs) { m_minute_recs = std::move(recs); }

private:
    int32_t m_responseState = kNoState;
    MinuteRecs m_minute_recs;
};

}  // namespace kq
