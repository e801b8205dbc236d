#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "marketdata/messages/base/VEZBaseRequest.h"

namespace kq {

// Asks the click-quote server for an account's click-quote information: kind 0 sends 32001, kind 1 sends
// 32010, both answered by 32002; any other kind is stored and changes neither type. Record, 30 bytes: int32
// length, int16 type, 4 zero bytes, user name (20, GB 18030).
class VEZ_MDF_Server_InfoRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kResponseType = 32002;
    static constexpr size_t kRecordSize = 30;

    VEZ_MDF_Server_InfoRequest() { setReqType(0); }
    static std::shared_ptr<VEZ_MDF_Server_InfoRequest> objectWithReqType(int16_t reqType,
                                                                         std::string userName);

    int16_t reqType() const { return m_reqType; }
    void setReqType(int16_t reqType);
    const std::string& userName() const { return m_userName; }
    void setUserName(std::string userName) { m_userName = std::move(userName); }

    Bytes toData() const override;

private:
    int16_t m_reqType = 0;
    std::string m_userName;
};

}  // namespace kq
