#pragma once

#include <cstdint>

#include "marketdata/messages/base/VEZBaseRequest.h"

namespace kq {

// The sort and paging fields of the dedicated period-ranking requests of the developer console.
class RDSMF_QueryItem_HisRequest : public VEZBaseRequest {
public:
    int32_t pkgSize() const { return m_pkgSize; }
    void setPkgSize(int32_t value) { m_pkgSize = value; }
    int32_t sortID() const { return m_sortID; }
    void setSortID(int32_t value) { m_sortID = value; }
    int8_t cSort() const { return m_cSort; }
    void setCSort(int8_t value) { m_cSort = value; }
    int16_t sTotal() const { return m_sTotal; }
    void setSTotal(int16_t value) { m_sTotal = value; }
    int16_t pageFirst() const { return m_pageFirst; }
    void setPageFirst(int16_t value) { m_pageFirst = value; }
    int16_t pageCount() const { return m_pageCount; }
    void setPageCount(int16_t value) { m_pageCount = value; }

private:
    int32_t m_pkgSize = 0;  // never sent
    int32_t m_sortID = 0;
    int8_t m_cSort = 0;
    int16_t m_sTotal = 0;
    int16_t m_pageFirst = 0;
    int16_t m_pageCount = 0;
};

// The 3-day money-flow ranking (12012) as the developer console's first test screen lists it: the 17-byte
// frame of VEZQueryMFBlockRequest, `cSort` where that sends the direction and `sTotal` the total. It names no
// reply type.
class RDSMF_QueryItem_His3DayRequest : public RDSMF_QueryItem_HisRequest {
public:
    static constexpr int16_t kType = 12012;

    RDSMF_QueryItem_His3DayRequest() { setType(kType); }

    Bytes toData() const override;
};

// The one-week counterpart, which the server has given no type or frame: message type 1, nothing packed.
class RDSMF_QueryItem_HisWeekRequest : public RDSMF_QueryItem_HisRequest {
public:
    static constexpr int16_t kType = 1;

    RDSMF_QueryItem_HisWeekRequest() { setType(kType); }

    Bytes toData() const override { return {}; }
};

}  // namespace kq
