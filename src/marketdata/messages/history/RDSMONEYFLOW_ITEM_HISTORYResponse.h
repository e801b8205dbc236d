#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "marketdata/messages/history/MONEYFLOW_ITEM_HISTORYObject.h"
#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// One security's money flow summed over the last 3, 5 and 20 trading days (12130), the answer to the
// items-data request of data type 21. 119 bytes: head, char[11] UTF-8 code, then three 34-byte money-flow
// rows in that order; the frame has no count.
class RDSMONEYFLOW_ITEM_HISTORYResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSMONEYFLOW_ITEM_HISTORYResponse";
    static constexpr int16_t kType = 12130;
    static constexpr size_t kFrameSize = 119;
    static constexpr size_t kRowCount = 3;

    // Null for another type or fewer than 119 bytes; bytes after the rows are ignored.
    static std::shared_ptr<RDSMONEYFLOW_ITEM_HISTORYResponse> objectWithData(ByteView frame);

    // Absent when the code field is not valid UTF-8.
    const std::optional<std::string>& itemCode() const { return m_itemCode; }
    void setItemCode(std::optional<std::string> itemCode) { m_itemCode = std::move(itemCode); }
    // Three rows when parsed: 3-day, 5-day and 20-day totals.
    const std::vector<std::shared_ptr<MONEYFLOW_ITEM_HISTORYObject>>& moneyflows() const {
        return m_moneyflows;
    }
    void setMoneyflows(std::vector<std::shared_ptr<MONEYFLOW_ITEM_HISTORYObject>> moneyflows) {
        m_moneyflows = std::move(moneyflows);
    }

private:
    std::optional<std::string> m_itemCode;
    std::vector<std::shared_ptr<MONEYFLOW_ITEM_HISTORYObject>> m_moneyflows;
};

}  // namespace kq
