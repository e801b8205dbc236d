#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "marketdata/messages/base/VEZBaseRequest.h"
#include "platform/Bytes.h"

namespace kq {

// Renews a security's day history from what the client holds (10036 → 10037). Defined by the catalogue;
// nothing in the terminal sends it. Never sent in the Taiwan envelope.
class VEZ_RequestRenewItemHistoryData_Request : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 10036;
    static constexpr int16_t kReplyType = 10037;
    static constexpr size_t kFrameSize = 39;

    VEZ_RequestRenewItemHistoryData_Request();

    // 39 bytes: head, code, kind (low 32 bits) at 17, six zero bytes, bars held at 27, first date at 31, last
    // date at 35.
    Bytes toData() const override;

    const std::string& itemCode() const { return m_itemCode; }
    void setItemCode(std::string itemCode) { m_itemCode = std::move(itemCode); }
    // A plain value here: unlike the history request it does not choose the reply type.
    int64_t hisDataType() const { return m_hisDataType; }
    void setHisDataType(int64_t hisDataType) { m_hisDataType = hisDataType; }
    int32_t localRecsSize() const { return m_localRecsSize; }
    void setLocalRecsSize(int32_t count) { m_localRecsSize = count; }
    int32_t localBeginDate() const { return m_localBeginDate; }
    void setLocalBeginDate(int32_t date) { m_localBeginDate = date; }
    int32_t localEndDate() const { return m_localEndDate; }
    void setLocalEndDate(int32_t date) { m_localEndDate = date; }

private:
    std::string m_itemCode;
    int64_t m_hisDataType = 0;
    int32_t m_localRecsSize = 0;
    int32_t m_localBeginDate = 0;
    int32_t m_localEndDate = 0;
};

}  // namespace kq
