#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "marketdata/messages/base/VEZBaseResponse.h"

namespace kq {

// The change-password reply, 30006: head, 4 bytes not read, user name (30, UTF-8), int32 state. Read from the
// first 44 bytes with missing bytes as zeros; none for another type.
class VEZChangePasswordResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZChangePasswordResponse";
    static constexpr int16_t kType = 30006;
    static constexpr size_t kRecordSize = 44;
    static constexpr int32_t kInitialState = -500;

    static std::shared_ptr<VEZChangePasswordResponse> objectWithData(ByteView frame);

    // The text of a failure code, unlocalized: -3, -2, -1 and "修改密码失败" for any other.
    static std::string getErrorMsgWithCode(int32_t code);

    const std::string& userName() const { return m_userName; }
    void setUserName(std::string value) { m_userName = std::move(value); }
    int32_t responseState() const { return m_responseState; }
    void setResponseState(int32_t value) { m_responseState = value; }

private:
    std::string m_userName;
    int32_t m_responseState = kInitialState;
};

}  // namespace kq
