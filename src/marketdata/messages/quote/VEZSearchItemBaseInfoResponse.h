#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/quote/VEZMobileItemBaseInfo.h"

namespace kq {

// The securities that match an item search: 15005 (plain) or 15038 (extended). Both carry an int16 record
// count at 50; the plain form has its int32 state at 54 and its 45-byte records from 58, the extended form
// 20 more unread bytes before its state at 74 and records from 78.
class VEZSearchItemBaseInfoResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZSearchItemBaseInfoResponse";
    static constexpr int16_t kReplyType = 15005;
    static constexpr int16_t kExtReplyType = 15038;
    static constexpr size_t kCountOffset = 50;
    static constexpr size_t kStateOffset = 54;
    static constexpr size_t kExtStateOffset = 74;

    using Records = std::vector<std::shared_ptr<VEZMobileItemBaseInfo>>;

    // The plain form.
    static std::shared_ptr<VEZSearchItemBaseInfoResponse> objectWithData(ByteView frame);
    // Null for a type other than the form's, or when the frame is shorter than its state or its records
    // need. A count of 0 or less stands for no records.
    static std::shared_ptr<VEZSearchItemBaseInfoResponse> objectWithData(ByteView frame, bool isExt);

    int32_t responseState() const { return m_responseState; }
    void setResponseState(int32_t value) { m_responseState = value; }
    const Records& itemBaseInfo() const { return m_itemBaseInfo; }
    void setItemBaseInfo(Records records) { m_itemBaseInfo = std::move(records); }

private:
    int32_t m_responseState = -1;
    Records m_itemBaseInfo;
};

}  // namespace kq
