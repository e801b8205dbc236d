#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "marketdata/messages/base/VEZBaseResponse.h"

namespace kq {

// One shareholding event, 167 packed bytes: the code in char[11], the owner's name from 11 (up to 72 bytes,
// ending at offset 82 at the latest) and the interests code from 83 (up to 84 bytes), UTF-8. The server has
// not said where the event's numbers lie within the record, so they stay 0 until it does.
class RDSSHAREOWNEREVENTResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSSHAREOWNEREVENTResponse";
    static constexpr size_t kRecordSize = 167;
    static constexpr size_t kItemCodeSize = 11;
    static constexpr size_t kOwnerNameSize = 72;
    static constexpr size_t kInterestsCodeOffset = 83;
    static constexpr size_t kInterestsCodeSize = 84;

    // Always an event; bytes the data does not have read as 0.
    static std::shared_ptr<RDSSHAREOWNEREVENTResponse> objectWithData(ByteView data);

    const std::optional<std::string>& ItemCode() const { return m_itemCode; }
    void setItemCode(std::optional<std::string> value) { m_itemCode = std::move(value); }
    const std::optional<std::string>& ShareOwnerName() const { return m_shareOwnerName; }
    void setShareOwnerName(std::optional<std::string> value) { m_shareOwnerName = std::move(value); }
    int16_t ShareOwnerType() const { return m_shareOwnerType; }
    void setShareOwnerType(int16_t value) { m_shareOwnerType = value; }
    int32_t dwDate() const { return m_dwDate; }
    void setDwDate(int32_t value) { m_dwDate = value; }
    int16_t EventCode() const { return m_eventCode; }
    void setEventCode(int16_t value) { m_eventCode = value; }
    const std::optional<std::string>& InterestsCode() const { return m_interestsCode; }
    void setInterestsCode(std::optional<std::string> value) { m_interestsCode = std::move(value); }
    float fAvePrice() const { return m_fAvePrice; }
    void setFAvePrice(float value) { m_fAvePrice = value; }

    float LongPos_Change() const { return m_LongPos_Change; }
    void setLongPos_Change(float value) { m_LongPos_Change = value; }
    float LongPos_Shares() const { return m_LongPos_Shares; }
    void setLongPos_Shares(float value) { m_LongPos_Shares = value; }
    float LongPos_SharesPer() const { return m_LongPos_SharesPer; }
    void setLongPos_SharesPer(float value) { m_LongPos_SharesPer = value; }
    float LongPos_SharesPerChgPer() const { return m_LongPos_SharesPerChgPer; }
    void setLongPos_SharesPerChgPer(float value) { m_LongPos_SharesPerChgPer = value; }
    float ShortPos_Change() const { return m_ShortPos_Change; }
    void setShortPos_Change(float value) { m_ShortPos_Change = value; }
    float ShortPos_Shares() const { return m_ShortPos_Shares; }
    void setShortPos_Shares(float value) { m_ShortPos_Shares = value; }
    float ShortPos_SharesPer() const { return m_ShortPos_SharesPer; }
    void setShortPos_SharesPer(float value) { m_ShortPos_SharesPer = value; }
    float ShortPos_SharesPerChgPer() const { return m_ShortPos_SharesPerChgPer; }
    void setShortPos_SharesPerChgPer(float value) { m_ShortPos_SharesPerChgPer = value; }
    float SAGO_Change() const { return m_SAGO_Change; }
    void setSAGO_Change(float value) { m_SAGO_Change = value; }
    float SAGO_Shares() const { return m_SAGO_Shares; }
    void setSAGO_Shares(float value) { m_SAGO_Shares = value; }
    float SAGO_SharesPer() const { return m_SAGO_SharesPer; }
    void setSAGO_SharesPer(float value) { m_SAGO_SharesPer = value; }
    float SAGO_SharesPerChgPer() const { return m_SAGO_SharesPerChgPer; }
    void setSAGO_SharesPerChgPer(float value) { m_SAGO_SharesPerChgPer = value; }

private:
    std::optional<std::string> m_itemCode;
    std::optional<std::string> m_shareOwnerName;
    int16_t m_shareOwnerType = 0;
    int32_t m_dwDate = 0;
    int16_t m_eventCode = 0;
    std::optional<std::string> m_interestsCode;
    float m_fAvePrice = 0;
    float m_LongPos_Change = 0;
    float m_LongPos_Shares = 0;
    float m_LongPos_SharesPer = 0;
    float m_LongPos_SharesPerChgPer = 0;
    float m_ShortPos_Change = 0;
    float m_ShortPos_Shares = 0;
    float m_ShortPos_SharesPer = 0;
    float m_ShortPos_SharesPerChgPer = 0;
    float m_SAGO_Change = 0;
    float m_SAGO_Shares = 0;
    float m_SAGO_SharesPer = 0;
    float m_SAGO_SharesPerChgPer = 0;
};

// An event record read and dropped: the console's older event class keeps nothing of it.
class RDSSHAREOWNEREVENT : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSSHAREOWNEREVENT";

    // Always a new, empty instance, whatever the data.
    static std::shared_ptr<RDSSHAREOWNEREVENT> objectWithData(ByteView) {
        return std::make_shared<RDSSHAREOWNEREVENT>();
    }
};

}  // namespace kq
