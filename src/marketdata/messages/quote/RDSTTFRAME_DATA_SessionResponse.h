#pragma once

#include "marketdata/messages/quote/RDSTTFRAME_DATA_StatusResponse.h"
#include "platform/ByteReader.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <memory>

namespace kq {

// The record the closing auction session (11048) and the pre-opening session (11074) share, 46 bytes:
// the status lead, cFlag at 23, cTrigger at 24, fRefPrice, fLowerPrice, fUpperPrice float32 at 25, 29, 33,
// cOIDirection at 37, dOIQuantity float64 at 38. `cFlag` is the report's CAS or POS mark; the panel shows
// the limits and the imbalance only while both `cFlag` and `cTrigger` are set.
class RDSTTFRAME_DATA_SessionResponse : public RDSTTFRAME_DATA_StatusResponse {
public:
    static constexpr size_t kFrameSize = 46;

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
        return objectWithStatusData<T>(frame, kFrameSize,
                                       [](T& reply, ByteReader& reader) { reply.readSession(reader); });
    }

private:
    void readSession(ByteReader& reader);

    char m_cFlag = 0;
    char m_cTrigger = 0;
    float m_fRefPrice = 0;
    float m_fLowerPrice = 0;
    float m_fUpperPrice = 0;
    char m_cOIDirection = 0;
    double m_dOIQuantity = 0;
};

}  // namespace kq
