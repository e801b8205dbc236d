#pragma once

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/quote/ComboSeriesItemCode.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace kq {

// The list of combo series (19031): head, int16 record count n (0 to 999) at 6, then n 48-byte CSITEM_CODE
// records from 8. Another type, a count outside 0..999 or a frame too short for its records gives no reply.
class VEZ_ComboSeries_QueryItems_Response : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZ_ComboSeries_QueryItems_Response";
    static constexpr int16_t kType = 19031;
    static constexpr size_t kRecordsOffset = 8;
    static constexpr int16_t kMaxCount = 999;

    static std::shared_ptr<VEZ_ComboSeries_QueryItems_Response> objectWithData(ByteView frame);

    const std::vector<std::shared_ptr<ComboSeriesItemCode>>& items() const { return m_items; }
    void setItems(std::vector<std::shared_ptr<ComboSeriesItemCode>> value) { m_items = std::move(value); }

private:
    std::vector<std::shared_ptr<ComboSeriesItemCode>> m_items;
};

}  // namespace kq
