#pragma once

#include "marketdata/messages/quote/RDSTTFRAME_DATA_StatusResponse.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace kq {

// The indicative equilibrium price and volume of one security, type 11060: a push, and the items-data reply
// of data type 20. The panel shows the values only while `cTrigger` is set.
class RDSTTFRAME_DATA_IEPVResponse : public RDSTTFRAME_DATA_StatusResponse {
public:
    static constexpr std::string_view kClassName = "RDSTTFRAME_DATA_IEPVResponse";
    static constexpr int16_t kType = 11060;
    // The status lead, cTrigger at 23, fIEP float32 at 24, dIEV float64 at 28.
    static constexpr size_t kFrameSize = 36;

    // Null for a frame under 36 bytes; the head's type is not tested. Bytes past 36 are not read.
    static std::shared_ptr<RDSTTFRAME_DATA_IEPVResponse> objectWithData(ByteView frame);

    char cTrigger() const { return m_cTrigger; }
    void setCTrigger(char value) { m_cTrigger = value; }
    float fIEP() const { return m_fIEP; }
    void setFIEP(float value) { m_fIEP = value; }
    double dIEV() const { return m_dIEV; }
    void setDIEV(double value) { m_dIEV = value; }

private:
    char m_cTrigger = 0;
    float m_fIEP = 0;
    double m_dIEV = 0;
};

}  // namespace kq
