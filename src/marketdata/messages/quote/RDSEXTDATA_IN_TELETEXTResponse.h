/*
 * Holds the values of one indicator frame behind plain getters and setters. The static reader
 * fills the private members directly, while the setters let other code fill or change a reply
 * without a frame. The values are independent of each other: nothing is derived from them or
 * compared when one is set.
 */
#pragma once

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kq {

// The long-term indicators of one security, type 11025 (89 bytes): averages, RSI, MACD and the month and
// 52-week ranges. Pushed, and the reply to an items-data request of data type 9. The quote model keeps only
// the 52-week high and low.
class RDSEXTDATA_IN_TELETEXTResponse : public VEZBaseResponse {
public:
    // Spelled out by hand, so renaming the class does not change it.
    static constexpr std::string_view kClassName = "RDSEXTDATA_IN_TELETEXTResponse";
    // The routing table in QuoteMessages.cpp repeats this number as a literal, so the two have to
    // change together.
    static constexpr int16_t kType = 11025;
    // The reader uses this as a minimum, so its own size test lets a longer frame pass and the
    // extra bytes stay unread. It follows the field list: one more float would make it 93.
    static constexpr size_t kFrameSize = 89;
    // The odd width leaves the floats behind it unaligned in the frame, one reason to read them
    // through ByteReader and not through a cast.
    static constexpr size_t kCodeSize = 11;

    // Null for an empty frame, a frame of another type than 11025, or one shorter than 89 bytes.
    static std::shared_ptr<RDSEXTDATA_IN_TELETEXTResponse> objectWithData(ByteView frame);

    // Absent when the field's bytes are not UTF-8.
    const std::optional<std::string>& itemCode() const { return m_itemCode; }
    // Passing nullopt clears the code.
    void setItemCode(std::optional<std::string> itemCode) { m_itemCode = std::move(itemCode); }

    // The float accessors from here on return and store the value as it is, without rounding or a
    // range check, so a NaN passes through too.
    float avg_10() const { return m_avg_10; }
    void setAvg_10(float value) { m_avg_10 = value; }
    float avg_20() const { return m_avg_20; }
    void setAvg_20(float value) { m_avg_20 = value; }
    float avg_50() const { return m_avg_50; }
    void setAvg_50(float value) { m_avg_50 = value; }
    float avg_100() const { return m_avg_100; }
    void setAvg_100(float value) { m_avg_100 = value; }
    float avg_250() const { return m_avg_250; }
    void setAvg_250(float value) { m_avg_250 = value; }
    float rsi_10() const { return m_rsi_10; }
    void setRsi_10(float value) { m_rsi_10 = value; }
    float rsi_14() const { return m_rsi_14; }
    void setRsi_14(float value) { m_rsi_14 = value; }
    float rsi_20() const { return m_rsi_20; }
    void setRsi_20(float value) { m_rsi_20 = value; }
    float macd_8_17() const { return m_macd_8_17; }
    void setMacd_8_17(float value) { m_macd_8_17 = value; }
    float macd_12_25() const { return m_macd_12_25; }
    void setMacd_12_25(float value) { m_macd_12_25 = value; }
    // A low and its high are set separately, and a low above the high is not refused.
    float month1_Low() const { return m_month1_Low; }
    void setMonth1_Low(float value) { m_month1_Low = value; }
    float month1_High() const { return m_month1_High; }
    void setMonth1_High(float value) { m_month1_High = value; }
    float month2_Low() const { return m_month2_Low; }
    void setMonth2_Low(float value) { m_month2_Low = value; }
    float month2_High() const { return m_month2_High; }
    void setMonth2_High(float value) { m_month2_High = value; }
    float month3_Low() const { return m_month3_Low; }
    void setMonth3_Low(float value) { m_month3_Low = value; }
    float month3_High() const { return m_month3_High; }
    void setMonth3_High(float value) { m_month3_High = value; }
    float week52_Low() const { return m_week52_Low; }
    void setWeek52_Low(float value) { m_week52_Low = value; }
    float week52_High() const { return m_week52_High; }
    void setWeek52_High(float value) { m_week52_High = value; }

private:
    // Empty both before a code is set and after a failed decode, so absence alone does not tell
    // the two apart.
    std::optional<std::string> m_itemCode;
    // The numbers start at 0, which cannot be told from a 0 that was received.
    float m_avg_10 = 0;
    float m_avg_20 = 0;
    float m_avg_50 = 0;
    float m_avg_100 = 0;
    float m_avg_250 = 0;
    float m_rsi_10 = 0;
    float m_rsi_14 = 0;
    float m_rsi_20 = 0;
    float m_macd_8_17 = 0;
    float m_macd_12_25 = 0;
    // The reader assigns by name, so the order of these members may change without affecting the
    // parsing; the order of the reads may not.
    float m_month1_Low = 0;
    float m_month1_High = 0;
    float m_month2_Low = 0;
    float m_month2_High = 0;
    float m_month3_Low = 0;
    float m_month3_High = 0;
    float m_week52_Low = 0;
    float m_week52_High = 0;
};

}  // namespace kq
