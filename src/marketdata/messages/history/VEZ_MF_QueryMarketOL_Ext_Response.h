#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "marketdata/messages/history/ItemMoneyFlowsResponse.h"

namespace kq {

// One security's money flow through the trading day (12030): head, char[11] UTF-8 code, int16 row count
// n, then n 34-byte money-flow rows, kept in frame order; none for a count of 0 or below.
class VEZ_MF_QueryMarketOL_Ext_Response : public ItemMoneyFlowsResponse {
public:
    static constexpr std::string_view kClassName = "VEZ_MF_QueryMarketOL_Ext_Response";
    static constexpr size_t kFixedSize = 19;

    // Null for a frame without its count or too short for the rows it counts. The type is not tested:
    // the parser chose this class by it.
    static std::shared_ptr<VEZ_MF_QueryMarketOL_Ext_Response> objectWithData(ByteView frame);
};

}  // namespace kq
