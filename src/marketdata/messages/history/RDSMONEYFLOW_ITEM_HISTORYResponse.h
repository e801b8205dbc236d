#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "marketdata/messages/history/ItemMoneyFlowsResponse.h"

namespace kq {

// One security's money flow summed over the last 3, 5 and 20 trading days (12130), the answer to the
// items-data request of data type 21. 119 bytes: head, char[11] UTF-8 code, then three 34-byte money-flow
// rows in that order (3-day, 5-day and 20-day totals); the frame has no count.
class RDSMONEYFLOW_ITEM_HISTORYResponse : public ItemMoneyFlowsResponse {
public:
    static constexpr std::string_view kClassName = "RDSMONEYFLOW_ITEM_HISTORYResponse";
    static constexpr int16_t kType = 12130;
    static constexpr size_t kFrameSize = 119;
    static constexpr size_t kRowCount = 3;

    // Null for another type or fewer than 119 bytes; bytes after the rows are ignored.
    static std::shared_ptr<RDSMONEYFLOW_ITEM_HISTORYResponse> objectWithData(ByteView frame);
};

}  // namespace kq
