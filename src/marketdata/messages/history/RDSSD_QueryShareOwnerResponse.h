#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/history/RDSSHAREOWNEREVENTResponse.h"

namespace kq {

// The share-owner events the console asked for: a 100-byte head, that many 167-byte events, 4 closing bytes
// that nothing reads. The head echoes the request as the short-selling reply does (session id at 6, code at
// 10, owner's name at 21, dates at 87 and 91), then the int32 event count at 95 and a last-packet byte; only
// the count is taken from it.
class RDSSD_QueryShareOwnerResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSSD_QueryShareOwnerResponse";
    static constexpr size_t kHeadSize = 100;
    static constexpr size_t kCountOffset = 95;
    static constexpr size_t kClosingSize = 4;

    using Events = std::vector<std::shared_ptr<RDSSHAREOWNEREVENTResponse>>;

    // Null when the frame is shorter than its head, its events and the closing bytes. A count of 0 or less
    // stands for no events.
    static std::shared_ptr<RDSSD_QueryShareOwnerResponse> objectWithData(ByteView frame);

    const Events& arry() const { return m_arry; }
    void setArry(Events value) { m_arry = std::move(value); }

    std::string description() const { return {}; }

private:
    Events m_arry;
};

}  // namespace kq
