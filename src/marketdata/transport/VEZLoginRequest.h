#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "marketdata/transport/MarketDataFrame.h"
#include "marketdata/transport/VEZBaseRequest.h"

namespace kq {

// The market-data log-in. The log-in type picks the message type: 0 to 7 send 11017, 32006, 11050, 11051,
// 11052, 11019, 11039, 11038, all answered by 10002; 8 sends 11082, answered by 11083. Any other type
// changes neither. The record of each log-in type (user, hashed password) belongs to the log-in messages;
// until they pack it, the frame carries the head only.
class VEZLoginRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kReplyType = 10002;
    static constexpr int16_t kServiceReplyType = 11083;

    VEZLoginRequest() { setLoginType(0); }

    int64_t loginType() const { return m_loginType; }
    void setLoginType(int64_t loginType) {
        static constexpr int16_t kTypes[] = {11017, 32006, 11050, 11051, 11052, 11019, 11039, 11038};
        m_loginType = loginType;
        if (loginType >= 0 && loginType < static_cast<int64_t>(std::size(kTypes))) {
            setType(kTypes[static_cast<size_t>(loginType)]);
            setResponseType(kReplyType);
        } else if (loginType == 8) {
            setType(11082);
            setResponseType(kServiceReplyType);
        }
    }

    Bytes toData() const override { return MarketDataFrame::make(type()); }

private:
    int64_t m_loginType = 0;
};

}  // namespace kq
