#pragma once

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// A security's trading status and the day's price limits, type 11047: a push, and the items-data reply of
// data type 17. The stock object keeps the status letter and its market-state text on the report.
class RDSTTFRAME_DATA_ZQXXResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSTTFRAME_DATA_ZQXXResponse";
    static constexpr int16_t kType = 11047;
    // date int32 at 6, ItemCode char[11] at 10, cStatus char at 21, fZtjg float32 at 22, fDtjg float32 at
    // 26, reserved char[32] at 30.
    static constexpr size_t kFrameSize = 62;

    // Null for a frame under 62 bytes or of another type than 11047. Bytes past 62 are not read.
    static std::shared_ptr<RDSTTFRAME_DATA_ZQXXResponse> objectWithData(ByteView frame);

    // The localized market-state text of the status letter. A letter outside the table gives the US state of
    // `time` (HHMMSS) for a US code, else the empty text.
    std::string stringOfStateWithTime(int32_t time) const;
    // The localized state of a US security at `time` (HHMMSS): empty for 0 or below, then before the open
    // until 09:30, trading until 16:00, closed from then on.
    static std::string getUSMarketStateWithTime(int32_t time);

    int32_t date() const { return m_date; }
    void setDate(int32_t value) { m_date = value; }
    // Absent when the field is not UTF-8.
    const std::optional<std::string>& ItemCode() const { return m_ItemCode; }
    void setItemCode(std::optional<std::string> value) { m_ItemCode = std::move(value); }
    char cStatus() const { return m_cStatus; }
    void setCStatus(char value) { m_cStatus = value; }
    // Limit-up and limit-down prices.
    float fZtjg() const { return m_fZtjg; }
    void setFZtjg(float value) { m_fZtjg = value; }
    float fDtjg() const { return m_fDtjg; }
    void setFDtjg(float value) { m_fDtjg = value; }
    const std::optional<std::string>& reserved() const { return m_reserved; }
    void setReserved(std::optional<std::string> value) { m_reserved = std::move(value); }

private:
    int32_t m_date = 0;
    std::optional<std::string> m_ItemCode;
    char m_cStatus = 0;
    float m_fZtjg = 0;
    float m_fDtjg = 0;
    std::optional<std::string> m_reserved;
};

}  // namespace kq
