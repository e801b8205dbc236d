#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/model/records/ItemFJ_Rec.h"

namespace kq {

// The volume traded at each price level (11029): 21 unread bytes after the head, the int32 server state at
// 27, 12 unread bytes, the int32 level count at 43, then that many 20-byte ItemFJ_Rec levels from 47.
class VEZQueryItem_FJ_Response : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZQueryItem_FJ_Response";
    static constexpr int16_t kReplyType = 11029;
    static constexpr size_t kStateOffset = 27;
    static constexpr size_t kCountOffset = 43;
    static constexpr size_t kHeadSize = 47;

    using Levels = std::vector<std::shared_ptr<ItemFJ_Rec>>;

    // Null for another type, or when the frame is shorter than its head or its levels. A count of 0 or less
    // stands for no levels.
    static std::shared_ptr<VEZQueryItem_FJ_Response> objectWithData(ByteView frame);

    int32_t responseState() const { return m_responseState; }
    void setResponseState(int32_t value) { m_responseState = value; }
    const Levels& fj_rects() const { return m_fj_rects; }
    void setFj_rects(Levels value) { m_fj_rects = std::move(value); }

private:
    int32_t m_responseState = -1;
    Levels m_fj_rects;
};

}  // namespace kq
