#pragma once

#include <cstddef>
#include <cstdint>

#include "marketdata/messages/base/VEZBaseRequest.h"

namespace kq {

// One of ten money-flow lists of the market, 17 bytes: head, int32 sort field, int8 direction (1 ascending),
// int16 total, int16 first row, int16 row count. The kind picks the message and reply types: 0 blocks now
// (12000/12001), 1 stocks now (12002/12003), 2 and 3 the longest runs of net inflow and outflow
// (12004/12005, 12006/12007), 4 to 6 rankings over 3 days, a week and a month (12012/12013, 12008/12009,
// 12010/12011), 7 to 9 the same rankings extended (12019/12020, 12021/12022, 12023/12024).
class VEZQueryMFBlockRequest : public VEZBaseRequest {
public:
    static constexpr size_t kFrameSize = 17;
    static constexpr int64_t kKinds = 10;

    VEZQueryMFBlockRequest();

    // The message and reply types of kind 0 to 9; nothing for other kinds.
    struct Types {
        int16_t type;
        int16_t responseType;
    };
    static const Types* typesOfKind(int64_t requestType);

    int64_t requestType() const { return m_requestType; }
    // Stores the kind; for 0 to 9 also sets the message and reply types, which other kinds leave as they
    // were.
    void setRequestType(int64_t requestType);
    int32_t sortID() const { return m_sortID; }
    void setSortID(int32_t value) { m_sortID = value; }
    int8_t isAsc() const { return m_isAsc; }
    void setIsAsc(int8_t value) { m_isAsc = value; }
    int16_t total() const { return m_total; }
    void setTotal(int16_t value) { m_total = value; }
    int16_t pageFirst() const { return m_pageFirst; }
    void setPageFirst(int16_t value) { m_pageFirst = value; }
    int16_t pageCount() const { return m_pageCount; }
    void setPageCount(int16_t value) { m_pageCount = value; }

    Bytes toData() const override;

    // The 17-byte frame of these queries; the 3-day ranking request packs the same one.
    static Bytes frame(int16_t type, int32_t sortID, int8_t sort, int16_t total, int16_t pageFirst,
                       int16_t pageCount);

private:
    int64_t m_requestType = 0;
    int32_t m_sortID = -1;
    int8_t m_isAsc = 0;
    int16_t m_total = 0;
    int16_t m_pageFirst = 0;
    int16_t m_pageCount = 0;
};

}  // namespace kq
