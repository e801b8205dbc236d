#pragma once

#include "marketdata/messages/base/VEZBaseRequest.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace kq {

// Item properties of one security, 11032, answered by 11033: a 23-byte head (length, type, the pre-log-in
// session id whatever the request's own `sessionID` holds, lang, code) followed by a request-form extended
// domain block that lists the finance-data properties 600 to 608. A Taiwan code goes inside the 8-byte
// envelope, whose length counts the envelope and the head only, whatever the block holds: the Taiwan servers
// have always been sent it so.
class VEZ_ITEM_PROPS_Request : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 11032;
    static constexpr int16_t kResponseType = 11033;
    static constexpr uint16_t kFirstPropID = 600;
    static constexpr uint16_t kLastPropID = 608;
    static constexpr size_t kHeadSize = 23;
    static constexpr size_t kItemCodeSize = 11;
    static constexpr int32_t kTaiwanEnvelopeLength = 31;

    VEZ_ITEM_PROPS_Request();
    // A request for `itemCode`, ready to send (the transport's shortcut for a security's properties).
    static std::shared_ptr<VEZ_ITEM_PROPS_Request> requestWithItemCode(std::string itemCode);

    const std::string& itemCode() const { return m_itemCode; }
    void setItemCode(std::string itemCode) { m_itemCode = std::move(itemCode); }

    // The whole frame (with the envelope for a Taiwan code); empty when the block cannot be packed.
    Bytes toData() const override;

private:
    std::string m_itemCode;
};

}  // namespace kq
