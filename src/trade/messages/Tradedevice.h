#pragma once

#include "trade/messages/TradeFields.h"

namespace kq {

// One way of receiving a two-factor code, as the login reply lists it. Built by the reply parser only and
// shared by reference.
class Tradedevice {
    // The address the code goes to, masked by the back office (telephone number or e-mail address).
    KQ_TRADE_TEXT(verifycode_adderss, setVerifycode_adderss)
    // "S" a text message, "E" an e-mail.
    KQ_TRADE_TEXT(send_way, setSend_way)
};

}  // namespace kq
