#pragma once

#include "marketdata/transport/MarketDataFrame.h"
#include "marketdata/transport/VEZBaseRequest.h"

namespace kq {

// Passport verification, 30065, answered by 30066. The record (passport, password) belongs to the log-in
// messages; until they pack it, the frame carries the head only.
class RDSUAP_VerifyAccountRequest : public VEZBaseRequest {
public:
    RDSUAP_VerifyAccountRequest() {
        setType(30065);
        setResponseType(30066);
    }

    Bytes toData() const override { return MarketDataFrame::make(type()); }
};

}  // namespace kq
