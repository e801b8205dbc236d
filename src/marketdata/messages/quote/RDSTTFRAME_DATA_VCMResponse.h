#pragma once

#include "marketdata/messages/quote/RDSTTFRAME_DATA_StatusResponse.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace kq {

// The volatility control mechanism of one security, type 11049: a push, and the items-data reply of data
// type 19. `cFlag` is the report's VCM mark; the panel shows the values only while `cTrigger` is set.
class RDSTTFRAME_DATA_VCMResponse : public RDSTTFRAME_DATA_StatusResponse {
public:
    static constexpr std::string_view kClassName = "RDSTTFRAME_DATA_VCMResponse";
    static constexpr int16_t kType = 11049;
    // The status lead, cFlag at 23, cTrigger at 24, lStartTime int32 at 25, lEndTime int32 at 29, fRefPrice,
    // fLowerPrice, fUpperPrice float32 at 33, 37, 41.
    static constexpr size_t kFrameSize = 45;

    // Null for a frame under 45 bytes; the head's type is not tested. Bytes past 45 are not read.
    static std::shared_ptr<RDSTTFRAME_DATA_VCMResponse> objectWithData(ByteView frame);

    char cFlag() const { return m_cFlag; }
    void setCFlag(char value) { m_cFlag = value; }
    char cTrigger() const { return m_cTrigger; }
    void setCTrigger(char value) { m_cTrigger = value; }
    // The cooling-off period in seconds after midnight, sign-extended from the wire's int32.
    int64_t lStartTime() const { return m_lStartTime; }
    void setLStartTime(int64_t value) { m_lStartTime = value; }
    int64_t lEndTime() const { return m_lEndTime; }
    void setLEndTime(int64_t value) { m_lEndTime = value; }
    float fRefPrice() const { return m_fRefPrice; }
    void setFRefPrice(float value) { m_fRefPrice = value; }
    float fLowerPrice() const { return m_fLowerPrice; }
    void setFLowerPrice(float value) { m_fLowerPrice = value; }
    float fUpperPrice() const { return m_fUpperPrice; }
    void setFUpperPrice(float value) { m_fUpperPrice = value; }

private:
    char m_cFlag = 0;
    char m_cTrigger = 0;
    int64_t m_lStartTime = 0;
    int64_t m_lEndTime = 0;
    float m_fRefPrice = 0;
    float m_fLowerPrice = 0;
    float m_fUpperPrice = 0;
};

}  // namespace kq
