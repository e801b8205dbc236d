#pragma once

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/model/records/BidAskLadder.h"
#include "marketdata/model/records/QuotePriceFields.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// The full quote report of one security with its ten-level order book, type 11037: the items-data reply of
// data type 11, also taken by the protocol parser as a frame of its own. The stock object copies it into
// its quote report.
class RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response : public VEZBaseResponse, public QuotePriceFields {
public:
    static constexpr std::string_view kClassName = "RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response";
    static constexpr int16_t kType = 11037;
    // date int32 at 10, time int32 at 14, itemCode char[11] at 18, a two-byte tag at 29 and the volume
    // ratio float32 at 31, prices, volume and turnover float32 at 61 to 85, the six ladders at 89 to 288,
    // TickCount int32 at 289.
    static constexpr size_t kFrameSize = 293;

    // Null for a frame under 293 bytes; the head's type is not tested (the callers pick this class by it).
    // Bytes past 293 are not read.
    static std::shared_ptr<RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response> objectWithData(ByteView frame);

    // The order book: date, time and the ladders as received; its ItemCode stays all zero (the code is in
    // itemCode()).
    const BidAskLadder& getItem() const { return m_item; }
    void setItem(const BidAskLadder& item) { m_item = item; }

    // Debug text of the day's prices, volume and turnover.
    std::string description() const;

    int32_t date() const { return m_date; }
    void setDate(int32_t value) { m_date = value; }
    int32_t time() const { return m_time; }
    void setTime(int32_t value) { m_time = value; }
    // Absent when the field is not UTF-8.
    const std::optional<std::string>& itemCode() const { return m_itemCode; }
    void setItemCode(std::optional<std::string> value) { m_itemCode = std::move(value); }
    // Volume ratio; 0, and not carried, when the frame's tag does not name it.
    float lb() const { return m_lb; }
    bool carriesLb() const { return m_carriesLb; }
    void setLb(float value) {
        m_lb = value;
        m_carriesLb = true;
    }
    int32_t TickCount() const { return m_TickCount; }
    void setTickCount(int32_t value) { m_TickCount = value; }

private:
    int32_t m_date = 0;
    int32_t m_time = 0;
    std::optional<std::string> m_itemCode;
    float m_lb = 0;
    bool m_carriesLb = false;
    int32_t m_TickCount = 0;
    BidAskLadder m_item;
};

}  // namespace kq
