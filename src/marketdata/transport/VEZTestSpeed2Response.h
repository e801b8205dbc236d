#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "marketdata/messages/base/VEZBaseResponse.h"

namespace kq {

// The server's answer (type 19003) to the speed test that ranks server sites: probe 19001 (6 bytes, the
// server echoes it), then 19002 carrying the measured round trip in milliseconds as an int32.
//
// Record, 28 bytes: head, int16 netType, int32 userCount, int32 respTime, int32 total, float cpuRate,
// float memRate.
class VEZTestSpeed2Response : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZTestSpeed2Response";
    static constexpr size_t kRecordSize = 28;

    // Null for no bytes or a type other than 19003. A short frame leaves the fields it lacks 0.
    static std::shared_ptr<VEZTestSpeed2Response> objectWithData(ByteView frame);

    // The name of this reply's `netType`; the argument is not used.
    std::string getNetTypeWithCode(int code = 0) const;
    std::string description() const;

    int16_t netType() const { return m_netType; }
    void setNetType(int16_t netType) { m_netType = netType; }
    int32_t userCount() const { return m_userCount; }
    void setUserCount(int32_t userCount) { m_userCount = userCount; }
    int32_t respTime() const { return m_respTime; }
    void setRespTime(int32_t respTime) { m_respTime = respTime; }
    int32_t total() const { return m_total; }
    void setTotal(int32_t total) { m_total = total; }
    float cpuRate() const { return m_cpuRate; }
    void setCpuRate(float cpuRate) { m_cpuRate = cpuRate; }
    float memRate() const { return m_memRate; }
    void setMemRate(float memRate) { m_memRate = memRate; }

private:
    int16_t m_netType = -1;  // 0 China Netcom, 1 China Telecom, -1 other
    int32_t m_userCount = 0;
    int32_t m_respTime = 0;
    int32_t m_total = 0;
    float m_cpuRate = 0;
    float m_memRate = 0;
};

}  // namespace kq
