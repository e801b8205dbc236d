#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "marketdata/messages/base/VEZBaseResponse.h"

namespace kq {

// The click-quote information of an account, 32002: head, 4 bytes not read, user name (20, GB 18030), the
// streaming and click-report flags (the character "1" is yes), int32 click quotes left, and from 40 bytes on
// int32 the total count. None for fewer than 36 bytes or another type.
class VEZ_MDF_Server_InfoResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZ_MDF_Server_InfoResponse";
    static constexpr int16_t kType = 32002;
    static constexpr size_t kMinimumSize = 36;
    static constexpr size_t kSizeWithTotal = 40;

    static std::shared_ptr<VEZ_MDF_Server_InfoResponse> objectWithData(ByteView frame);

    const std::string& userName() const { return m_userName; }
    void setUserName(std::string value) { m_userName = std::move(value); }
    bool Service_Stream() const { return m_Service_Stream; }
    void setService_Stream(bool value) { m_Service_Stream = value; }
    bool Service_ClickReport() const { return m_Service_ClickReport; }
    void setService_ClickReport(bool value) { m_Service_ClickReport = value; }
    int32_t ClickCount() const { return m_ClickCount; }
    void setClickCount(int32_t value) { m_ClickCount = value; }
    // 0 when the reply does not carry it.
    int32_t totalCount() const { return m_totalCount; }
    void setTotalCount(int32_t value) { m_totalCount = value; }

private:
    std::string m_userName;
    bool m_Service_Stream = false;
    bool m_Service_ClickReport = false;
    int32_t m_ClickCount = 0;
    int32_t m_totalCount = 0;
};

}  // namespace kq
