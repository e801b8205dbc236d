#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/quote/VEZTickData.h"

namespace kq {

// The recent trade ticks and previous close of one security (15070): 44 unread bytes after the head, an
// int16 tick count at 50, two unread bytes, the int32 server state at 54, that many 20-byte ticks from 58,
// then the float32 previous close.
class VEZSearchItemResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZSearchItemResponse";
    static constexpr int16_t kReplyType = 15070;
    static constexpr size_t kCountOffset = 50;
    static constexpr size_t kHeadSize = 58;

    using Ticks = std::vector<std::shared_ptr<VEZTickData>>;

    // Null for another type, or when the frame is shorter than its state, its ticks or the previous close
    // need. A count of 0 or less stands for no ticks.
    static std::shared_ptr<VEZSearchItemResponse> objectWithData(ByteView frame);

    int32_t responseState() const { return m_responseState; }
    void setResponseState(int32_t value) { m_responseState = value; }
    const Ticks& ticks() const { return m_ticks; }
    void setTicks(Ticks ticks) { m_ticks = std::move(ticks); }
    float prvClose() const { return m_prvClose; }
    void setPrvClose(float value) { m_prvClose = value; }

private:
    int32_t m_responseState = -1;
    Ticks m_ticks;
    float m_prvClose = 0;
};

}  // namespace kq
