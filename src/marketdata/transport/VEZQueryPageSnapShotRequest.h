#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "marketdata/transport/MarketDataFrame.h"
#include "marketdata/transport/VEZBaseRequest.h"

namespace kq {

// A page of snapshots. The request kind picks the message type: 0 → 18001, 1 → 19005, 2 → 18015,
// 3 → 18017, 4 → 18019, each answered by the type one higher; other kinds change neither. The record
// belongs to the quote messages; until they pack it, the frame carries the head only.
class VEZQueryPageSnapShotRequest : public VEZBaseRequest {
public:
    VEZQueryPageSnapShotRequest() { setReqType(0); }

    int32_t reqType() const { return m_reqType; }
    void setReqType(int32_t reqType) {
        static constexpr int16_t kTypes[] = {18001, 19005, 18015, 18017, 18019};
        m_reqType = reqType;
        if (reqType >= 0 && reqType < static_cast<int32_t>(std::size(kTypes))) {
            setType(kTypes[static_cast<size_t>(reqType)]);
            setResponseType(static_cast<int16_t>(kTypes[static_cast<size_t>(reqType)] + 1));
        }
    }
    const std::vector<std::string>& itemCodes() const { return m_itemCodes; }
    void setItemCodes(std::vector<std::string> codes) { m_itemCodes = std::move(codes); }
    int32_t pageCount() const { return m_pageCount; }
    void setPageCount(int32_t count) { m_pageCount = count; }

    Bytes toData() const override { return MarketDataFrame::make(type()); }

private:
    int32_t m_reqType = 0;
    std::vector<std::string> m_itemCodes;
    int32_t m_pageCount = 0;
};

}  // namespace kq
