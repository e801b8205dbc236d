#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "marketdata/messages/base/VEZBaseResponse.h"

namespace kq {

// The broker queue of one security: both sides in the reply to VEZItemBrokersListRequest (type 15050), one
// side in a push (type 11018). Entries are broker numbers (positive), price-level markers (negative) or
// empty slots (0), in queue order. A push never carries both sides: screens keep the side they already
// show when the other one arrives.
class VEZItemBrokersListResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZItemBrokersListResponse";
    static constexpr int16_t kReplyType = 15050;
    static constexpr int16_t kPushType = 11018;
    static constexpr size_t kQueueSize = 40;
    static constexpr size_t kReplyFrameSize = 216;
    static constexpr size_t kPushFrameSize = 104;
    // The queue marker of a reply that carries no queue.
    static constexpr int32_t kNoQueue = -1;

    using Queue = std::array<int16_t, kQueueSize>;

    // The form is chosen by the head's type; any type but 15050 and 11018 gives null.
    static std::shared_ptr<VEZItemBrokersListResponse> objectWithData(ByteView frame);
    // The 15050 form: null unless the type is 15050, the frame holds 216 bytes and the queue marker is not
    // -1.
    static std::shared_ptr<VEZItemBrokersListResponse> objectByRequestWithData(ByteView frame);
    // The 11018 form: null under 104 bytes; the side byte picks the side (1 bid, anything else ask).
    static std::shared_ptr<VEZItemBrokersListResponse> objectByTTFrameWithData(ByteView frame);

    // Date and time of a push, as sent; 0 in the reply to the request.
    int32_t date() const { return m_date; }
    void setDate(int32_t date) { m_date = date; }
    int32_t time() const { return m_time; }
    void setTime(int32_t time) { m_time = time; }
    // Absent when the code bytes are not valid UTF-8.
    const std::optional<std::string>& itemCode() const { return m_itemCode; }
    void setItemCode(std::optional<std::string> itemCode) { m_itemCode = std::move(itemCode); }
    const std::optional<Queue>& bid() const { return m_bid; }
    void setBid(std::optional<Queue> bid) { m_bid = std::move(bid); }
    const std::optional<Queue>& ask() const { return m_ask; }
    void setAsk(std::optional<Queue> ask) { m_ask = std::move(ask); }

    std::string description() const;

private:
    int32_t m_date = 0;
    int32_t m_time = 0;
    std::optional<std::string> m_itemCode;
    std::optional<Queue> m_bid;
    std::optional<Queue> m_ask;
};

}  // namespace kq
