#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "marketdata/messages/base/VEZBaseRequest.h"

namespace kq {

// Asks for the current broker queue of one security (both sides); answered by a VEZItemBrokersListResponse
// of type 15050. Later changes come as pushes of type 11018 on channel 2.
class VEZItemBrokersListRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kMessageType = 15049;
    static constexpr int16_t kReplyType = 15050;
    static constexpr size_t kFrameSize = 52;

    VEZItemBrokersListRequest();

    const std::string& itemCode() const { return m_itemCode; }
    void setItemCode(std::string itemCode) { m_itemCode = std::move(itemCode); }

    // 52 bytes: head, 33 zero bytes, `lang` at 39, the code at 41 (11 bytes, no terminator when full).
    Bytes toData() const override;

private:
    std::string m_itemCode;
};

}  // namespace kq
