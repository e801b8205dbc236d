#pragma once

#include "marketdata/model/records/tagREC_TurnoverInfo.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kq {

// One record of the market-state page reply: either the day's turnover of a market split by kind (the
// turnover record), or the day's totals with the counts of rising, falling and unchanged securities. The
// reply chooses the factory by its sub-type.
class MarketStateInfo {
public:
    // REC_MarketStateInfo: date int32 at 0, total, stock, warrant and callable bull/bear turnover as doubles
    // at 4, 12, 20 and 28, then the counts of rising (36), unchanged (40) and falling (44) securities as
    // int32.
    static constexpr size_t kRecordSize = 48;

    MarketStateInfo() = default;

    // A copy of the 20-byte turnover record, every other field 0; null when `record` is shorter than that.
    static std::shared_ptr<MarketStateInfo> objectWithREC_TurnoverInfo(ByteView record);
    // Up to 48 bytes read into a zeroed record; the turnover record stays zero.
    static std::shared_ptr<MarketStateInfo> objectWithData(ByteView data);

    // The object's own turnover record.
    const tagREC_TurnoverInfo& turnoverInfo() const { return m_turnoverInfo; }
    tagREC_TurnoverInfo& turnoverInfo() { return m_turnoverInfo; }

    int32_t date() const { return m_date; }
    void setDate(int32_t value) { m_date = value; }
    int32_t riseCount() const { return m_riseCount; }
    void setRiseCount(int32_t value) { m_riseCount = value; }
    int32_t downCount() const { return m_downCount; }
    void setDownCount(int32_t value) { m_downCount = value; }
    int32_t unchgCount() const { return m_unchgCount; }
    void setUnchgCount(int32_t value) { m_unchgCount = value; }
    double total() const { return m_total; }
    void setTotal(double value) { m_total = value; }
    double totalStock() const { return m_totalStock; }
    void setTotalStock(double value) { m_totalStock = value; }
    double totalWarrant() const { return m_totalWarrant; }
    void setTotalWarrant(double value) { m_totalWarrant = value; }
    double totalCBBC() const { return m_totalCBBC; }
    void setTotalCBBC(double value) { m_totalCBBC = value; }

private:
    tagREC_TurnoverInfo m_turnoverInfo;
    int32_t m_date = 0;
    int32_t m_riseCount = 0;
    int32_t m_downCount = 0;
    int32_t m_unchgCount = 0;
    double m_total = 0;
    double m_totalStock = 0;
    double m_totalWarrant = 0;
    double m_totalCBBC = 0;
};

}  // namespace kq
