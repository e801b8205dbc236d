#pragma once

#include <cstdint>

#include "marketdata/transport/MarketDataFrame.h"
#include "marketdata/transport/VEZBaseRequest.h"

namespace kq {

// Account information. The account type picks the message type: 0 or 1 → 30009, 2 → 30060, 3 → 30096,
// each answered by the type one higher; any other account type changes neither. The record (passport,
// session) belongs to the log-in messages; until they pack it, the frame carries the head only.
class VEZAccountInfoRequest : public VEZBaseRequest {
public:
    VEZAccountInfoRequest() { setAccountType(0); }

    int64_t accountType() const { return m_accountType; }
    void setAccountType(int64_t accountType) {
        m_accountType = accountType;
        int16_t type = 0;
        switch (accountType) {
        case 0:
        case 1:
            type = 30009;
            break;
        case 2:
            type = 30060;
            break;
        case 3:
            type = 30096;
            break;
        default:
            return;
        }
        setType(type);
        setResponseType(static_cast<int16_t>(type + 1));
    }

    Bytes toData() const override { return MarketDataFrame::make(type()); }

private:
    int64_t m_accountType = 0;
};

}  // namespace kq
