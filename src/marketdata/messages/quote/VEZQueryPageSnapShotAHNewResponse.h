#pragma once

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/quote/PageSnapShotAHHead.h"
#include "marketdata/model/records/RecAH.h"
#include "platform/Bytes.h"

#include <memory>
#include <string_view>
#include <vector>

namespace kq {

// A page of the A+H premium list (19036): the echoed 17-byte head, an int32 at 17 that nothing uses, then
// head.pageCount 84-byte RecAH records from 21. A frame of another type or too short for its records gives no
// reply.
class VEZQueryPageSnapShotAHNewResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZQueryPageSnapShotAHNewResponse";
    static constexpr int16_t kType = 19036;
    static constexpr size_t kRecordsOffset = 21;

    static std::shared_ptr<VEZQueryPageSnapShotAHNewResponse> objectWithData(ByteView frame);

    // The echoed head, for VEZQueryPageSnapShotAHNewRequest::isEqualToHead().
    const PageSnapShotAHHead* getHead() const { return &m_head; }
    const std::vector<std::shared_ptr<RecAH>>& recAHs() const { return m_recAHs; }

private:
    PageSnapShotAHHead m_head;
    std::vector<std::shared_ptr<RecAH>> m_recAHs;
};

}  // namespace kq
