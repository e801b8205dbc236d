#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "marketdata/messages/base/VEZBaseRequest.h"
#include "platform/Bytes.h"

namespace kq {

// Day bars of one security (11002 → 11003). The client names the bars it already holds (first and last
// date, count) so the server can send only what is missing; all three are 0 when it holds none.
class VEZItemHisDataDayRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 11002;
    static constexpr int16_t kReplyType = 11003;
    static constexpr size_t kFrameSize = 34;

    VEZItemHisDataDayRequest();

    // 34 bytes: head, code, five zero bytes, begin date at 22, end date at 26, bar count at 30; a Taiwan code
    // goes out in the 8-byte envelope (42 bytes).
    Bytes toData() const override;

    const std::string& itemCode() const { return m_itemCode; }
    void setItemCode(std::string itemCode) { m_itemCode = std::move(itemCode); }
    int32_t beginDate() const { return m_beginDate; }
    void setBeginDate(int32_t date) { m_beginDate = date; }
    int32_t endDate() const { return m_endDate; }
    void setEndDate(int32_t date) { m_endDate = date; }
    int32_t recCount() const { return m_recCount; }
    void setRecCount(int32_t count) { m_recCount = count; }

private:
    std::string m_itemCode;
    int32_t m_beginDate = 0;
    int32_t m_endDate = 0;
    int32_t m_recCount = 0;
};

}  // namespace kq
