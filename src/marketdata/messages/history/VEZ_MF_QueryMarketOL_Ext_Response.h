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

// One security's money flow through the trading day (12030): head, char[11] UTF-8 code, int16 row count
// n, then n 34-byte money-flow rows.
class VEZ_MF_QueryMarketOL_Ext_Response : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZ_MF_QueryMarketOL_Ext_Response";
    static constexpr size_t kFixedSize = 19;

    // Null for a frame without its count or too short for the rows it counts. The type is not tested:
    // the parser chose this class by it.
    static std::shared_ptr<VEZ_MF_QueryMarketOL_Ext_Response> objectWithData(ByteView frame);

    // Absent when the code field is not valid UTF-8.
    const std::optional<std::string>& itemCode() const { return m_itemCode; }
    void setItemCode(std::optional<std::string> itemCode) { m_itemCode = std::move(itemCode); }
    // The rows in frame order; empty for a count of 0 or below.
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
