#pragma once

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/model/records/MarketStateInfo.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace kq {

// A page of market-state records (19008): the echoed 15-byte request head (state kind int32 at 7, pageCount
// int16 at 13), int32 totalCount at 15, then pageCount records from 19: 20-byte turnover records for state
// kind 1, 48-byte market-total records otherwise.
class VEZQueryPageMarketStateResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZQueryPageMarketStateResponse";
    static constexpr int16_t kType = 19008;
    static constexpr size_t kHeadSize = 15;
    static constexpr size_t kRecordsOffset = 19;

    static std::shared_ptr<VEZQueryPageMarketStateResponse> objectWithData(ByteView frame);

    int32_t totalCount() const { return m_totalCount; }
    const std::vector<std::shared_ptr<MarketStateInfo>>& marketInfos() const { return m_marketInfos; }

private:
    int32_t m_totalCount = 0;
    std::vector<std::shared_ptr<MarketStateInfo>> m_marketInfos;
};

}  // namespace kq
