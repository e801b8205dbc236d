#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "marketdata/messages/base/VEZBaseResponse.h"

namespace kq {

// The log-in reply: 10002, or 11083 to the service log-in. Its record is the server's verdict, a signed
// state: 0 accepted, negative refused. 10002 carries it as an int32 at offset 6 (10 bytes at least), 11083 at
// offset 10 (14 bytes at least); a shorter reply is none.
class VEZLoginResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZLoginResponse";
    static constexpr int32_t kInitialState = -100;

    static std::shared_ptr<VEZLoginResponse> objectWithData(ByteView frame);

    // The server's text for a log-in state, unlocalized as the servers' users know it: "pass" for 0, a fixed
    // text for -1 to -10, "用户认证错误" for any other.
    static std::string stateText(int32_t state);

    int32_t responseState() const { return m_responseState; }
    void setResponseState(int32_t state) { m_responseState = state; }
    // The text of this reply's state; the argument is not read (the reply's own state decides).
    std::string getErrorTipsWithCode(int32_t code = 0) const;
    std::string description() const { return getErrorTipsWithCode(); }

private:
    int32_t m_responseState = kInitialState;
};

}  // namespace kq
