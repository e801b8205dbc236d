#pragma once

#include "marketdata/transport/VEZBaseResponse.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kq {

// The record the closing auction session (11048) and the pre-opening session (11074) share, 46 bytes:
// date int32 at 6, time uint16 at 10, ItemCode char[11] at 12, cFlag at 23, cTrigger at 24, fRefPrice,
// fLowerPrice, fUpperPrice float32 at 25, 29, 33, cOIDirection at 37, dOIQuantity float64 at 38.
// `cFlag` is the report's CAS or POS mark; the panel shows the limits and the imbalance only while both
// `cFlag` and `cTrigger` are set.
class RDSTTFRAME_DATA_SessionResponse : public VEZBaseResponse {
public:
    static constexpr size_t kFrameSize = 46;

    int32_t date() const { return m_date; }
    void setDate(int32_t value) { m_date = value; }
    // The 16-bit wire time as sent; nothing interprets its unit.
    int32_t time() const { return m_time; }
    void setTime(int32_t value) { m_time = value; }
    const std::optional<std::string>& ItemCode() const { return m_ItemCode; }
    void setItemCode(std::optional<std::string> value) { m_ItemCode = std::move(value); }
    char cFlag() const { return m_cFlag; }
    void setCFlag(char value) { m_cFlag = value; }
    char cTrigger() const { return m_cTrigger; }
    void setCTrigger(char value) { m_cTrigger = value; }
    float fRefPrice() const { return m_fRefPrice; }
    void setFRefPrice(float value) { m_fRefPrice = value; }
    float fLowerPrice() const { return m_fLowerPrice; }
    void setFLowerPrice(float value) { m_fLowerPrice = value; }
    float fUpperPrice() const { return m_fUpperPrice; }
    void setFUpperPrice(float value) { m_fUpperPrice = value; }
    // Order imbalance: 'B' buy side, 'S' sell side, 'N' none; stored as received.
    char cOIDirection() const { return m_cOIDirection; }
    void setCOIDirection(char value) { m_cOIDirection = value; }
    double dOIQuantity() const { return m_dOIQuantity; }
    void setDOIQuantity(double value) { m_dOIQuantity = value; }

protected:
    // A T made through the base parse with the shared record read into it; null for a frame under 46
    // bytes. The head's type is not tested.
    template <class T>
    static std::shared_ptr<T> objectWithSessionData(ByteView frame) {
        if (frame.size() < kFrameSize) {
            return nullptr;
        }
        auto reply = VEZBaseResponse::objectWithData<T>(frame);
        if (!reply || !reply->readSession(frame)) {
            return nullptr;
        }
        return reply;
    }

private:
    bool readSession(ByteView frame);

    int32_t m_date = 0;
    int32_t m_time = 0;
    std::optional<std::string> m_ItemCode;
    char m_cFlag = 0;
    char m_cTrigger = 0;
    float m_fRefPrice = 0;
    float m_fLowerPrice = 0;
    float m_fUpperPrice = 0;
    char m_cOIDirection = 0;
    double m_dOIQuantity = 0;
};

}  // namespace kq
