#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "marketdata/messages/base/VEZBaseRequest.h"
#include "platform/Bytes.h"

namespace kq {

// Minute bars of one security at one period (11000 → 11001). As with day bars, the client names what it
// holds so the server sends only what is missing. Never sent in the Taiwan envelope.
class VEZItemHisDataMinuteRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 11000;
    static constexpr int16_t kReplyType = 11001;
    static constexpr size_t kFrameSize = 42;
    static constexpr int32_t kDefaultPeriodArg = 1;

    VEZItemHisDataMinuteRequest();

    // 42 bytes: head, code, int32 price type 0, period at 21, a zero byte, begin date at 26, end date at 30,
    // day count at 34, bar count at 38.
    Bytes toData() const override;

    const std::string& itemCode() const { return m_itemCode; }
    void setItemCode(std::string itemCode) { m_itemCode = std::move(itemCode); }
    // Minutes per bar: 1 or 15 in practice.
    int32_t periodArg() const { return m_periodArg; }
    void setPeriodArg(int32_t minutes) { m_periodArg = minutes; }
    int32_t beginDate() const { return m_beginDate; }
    void setBeginDate(int32_t date) { m_beginDate = date; }
    int32_t endDate() const { return m_endDate; }
    void setEndDate(int32_t date) { m_endDate = date; }
    int32_t dayCount() const { return m_dayCount; }
    void setDayCount(int32_t count) { m_dayCount = count; }
    int32_t recCount() const { return m_recCount; }
    void setRecCount(int32_t count) { m_recCount = count; }

private:
    std::string m_itemCode;
    int32_t m_periodArg = kDefaultPeriodArg;
    int32_t m_beginDate = 0;
    int32_t m_endDate = 0;
    int32_t m_dayCount = 0;
    int32_t m_recCount = 0;
};

}  // namespace kq
