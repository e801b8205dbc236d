#pragma once

#include "trade/messages/BaseReq.h"

namespace kq {

// The sub-accounts of the logged-in client or account executive. currcompany (the broker the request was
// built for) is never written.
class ReqAccountInfor : public BaseReq {
public:
    static constexpr std::string_view kRoot = "query_ae_subaccount";

    KQ_TRADE_TEXT(ae_id, setAe_id)
    KQ_TRADE_TEXT(currcompany, setCurrcompany)

public:
    Bytes toData() const override;
};

}  // namespace kq
