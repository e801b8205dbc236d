#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "platform/Bytes.h"

namespace kq {

class ItemTradeTick;

// The tick query reply (11027), one frame: a 56-byte header of which only the type and the int32 tick count
// at 52 are read, then 33-byte pushed-tick records.
class VEZQueryItemTradeTicksResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZQueryItemTradeTicksResponse";
    static constexpr int16_t kReplyType = 11027;
    static constexpr size_t kHeaderSize = 56;
    static constexpr size_t kCountOffset = 52;

    using Ticks = std::vector<std::shared_ptr<ItemTradeTick>>;

    VEZQueryItemTradeTicksResponse();
    ~VEZQueryItemTradeTicksResponse() override;

    // Null for another type or a frame shorter than its header and ticks.
    static std::shared_ptr<VEZQueryItemTradeTicksResponse> objectWithData(ByteView frame);

    const Ticks& ticks() const { return m_ticks; }
    void setTicks(Ticks ticks) { m_ticks = std::move(ticks); }

private:
    Ticks m_ticks;
};

}  // namespace kq
