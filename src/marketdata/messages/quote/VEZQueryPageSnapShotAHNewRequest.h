#pragma once

#include "marketdata/messages/base/VEZBaseRequest.h"
#include "marketdata/messages/quote/PageSnapShotAHHead.h"
#include "platform/Bytes.h"

#include <cstdint>

namespace kq {

// A page of the A+H premium list (19035, answered by 19036): dual-listed pairs sorted by one of the list's
// columns. The reply echoes the 17-byte head, which the list matches with isEqualToHead().
class VEZQueryPageSnapShotAHNewRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 19035;
    static constexpr int16_t kResponseType = 19036;
    static constexpr int64_t kDefaultSortID = 5;

    VEZQueryPageSnapShotAHNewRequest();

    Bytes toData() const override;
    // The head toData() packs.
    PageSnapShotAHHead packedHead() const;

    // True when the echoed language, sort column, order and page window are this request's. False for null.
    bool isEqualToHead(const PageSnapShotAHHead* head) const;

    // Sent as int32.
    int64_t sortID() const { return m_sortID; }
    void setSortID(int64_t value) { m_sortID = value; }
    bool isAsc() const { return m_isAsc; }
    void setIsAsc(bool value) { m_isAsc = value; }
    int16_t pageFirst() const { return m_pageFirst; }
    void setPageFirst(int16_t value) { m_pageFirst = value; }
    int16_t pageCount() const { return m_pageCount; }
    void setPageCount(int16_t value) { m_pageCount = value; }

private:
    int64_t m_sortID = kDefaultSortID;
    bool m_isAsc = false;
    int16_t m_pageFirst = 0;
    int16_t m_pageCount = 0;
};

}  // namespace kq
