#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "marketdata/messages/base/VEZBaseRequest.h"
#include "platform/Bytes.h"

namespace kq {

// One security's history of one kind (10008). The kind chooses the reply type: 0 day bars (10009),
// 1 one-minute bars (10010), 2 fifteen-minute bars (10011), 3 daily money flow (10046), 4 trade ticks
// (10047).
class VEZItemHistoryDataRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 10008;
    static constexpr size_t kFrameSize = 33;

    VEZItemHistoryDataRequest();

    // The reply type of a history kind; nothing for a kind outside 0 to 4.
    static std::optional<int16_t> responseTypeOfKind(int64_t hisDataType);

    // 33 bytes: head, code, kind (low 32 bits), begin date, end date, day count; a Taiwan code goes out in
    // the 8-byte envelope (41 bytes).
    Bytes toData() const override;

    const std::string& itemCode() const { return m_itemCode; }
    void setItemCode(std::string itemCode) { m_itemCode = std::move(itemCode); }
    int64_t hisDataType() const { return m_hisDataType; }
    // Kinds 0 to 4 also set the reply type; any other kind is kept but leaves the reply type as it was.
    void setHisDataType(int64_t hisDataType);
    int32_t beginDate() const { return m_beginDate; }
    void setBeginDate(int32_t date) { m_beginDate = date; }
    int32_t endDate() const { return m_endDate; }
    void setEndDate(int32_t date) { m_endDate = date; }
    // -1 asks for everything (the first download of a Taiwan day history).
    int32_t dayCount() const { return m_dayCount; }
    void setDayCount(int32_t count) { m_dayCount = count; }

private:
    std::string m_itemCode;
    int64_t m_hisDataType = 0;
    int32_t m_beginDate = 0;
    int32_t m_endDate = 0;
    int32_t m_dayCount = 0;
};

}  // namespace kq
