#pragma once

#include "trade/messages/BaseReq.h"

namespace kq {

// The reset of a forgotten trade password with whatever proof the broker's form collects. "extra" always
// carries all ten attributes, the e-mail address twice; the new password travels only as its "password"
// attribute and is masked there in the log like the trade password, as are the SMS code and the identity
// proofs (document number and type, date of birth, e-mail address).
class KQ_reset_pwd_Req : public BaseReq {
public:
    static constexpr std::string_view kRoot = "reset_pwd";

    KQ_TRADE_TEXT(ae, setAe)
    KQ_TRADE_TEXT(area_code, setArea_code)
    KQ_TRADE_TEXT(phoneNumber, setPhoneNumber)
    KQ_TRADE_TEXT(phoneCaptcha, setPhoneCaptcha)
    KQ_TRADE_TEXT(resetPassword, setResetPassword)
    KQ_TRADE_TEXT(reset_type, setReset_type)
    KQ_TRADE_TEXT(verify_num, setVerify_num)
    KQ_TRADE_TEXT(date_of_birth, setDate_of_birth)
    KQ_TRADE_TEXT(email, setEmail)
    KQ_TRADE_TEXT(verify_key, setVerify_key)

public:
    Bytes toData() const override;
    std::string maskedForLog(std::string text) const override;
};

}  // namespace kq
