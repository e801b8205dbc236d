#pragma once

#include "marketdata/messages/base/VEZBaseRequest.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace kq {

// A page of a market's state records (19007, answered by 19008): the day's turnover by kind (state kind 1)
// or the market totals with rise, unchanged and fall counts (any other kind). Frame, 15 bytes: head, the
// first byte of groupCode (0 when empty), int32 stateType, int16 pageFirst, int16 pageCount.
class VEZQueryPageMarketStateRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 19007;
    static constexpr int16_t kResponseType = 19008;
    static constexpr size_t kFrameSize = 15;
    static constexpr int32_t kStateTurnover = 1;

    VEZQueryPageMarketStateRequest();

    Bytes toData() const override;

    const std::string& groupCode() const { return m_groupCode; }
    void setGroupCode(std::string value) { m_groupCode = std::move(value); }
    int32_t stateType() const { return m_stateType; }
    void setStateType(int32_t value) { m_stateType = value; }
    int16_t pageFirst() const { return m_pageFirst; }
    void setPageFirst(int16_t value) { m_pageFirst = value; }
    int16_t pageCount() const { return m_pageCount; }
    void setPageCount(int16_t value) { m_pageCount = value; }

private:
    std::string m_groupCode = "E";
    int32_t m_stateType = kStateTurnover;
    int16_t m_pageFirst = 0;
    int16_t m_pageCount = 1;
};

}  // namespace kq
