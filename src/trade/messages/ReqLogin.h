#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "trade/messages/BaseReq.h"

namespace kq {

// The login to a broker's trading server, sent once the encrypted link is up. user_id is the login account
// (or, with useridtype 5, the application account's session token), password the login password. A
// two-factor retry sends the same object again with the code fields filled.
class ReqLogin : public BaseReq {
public:
    static constexpr int32_t kUserIdTypeSessionToken = 5;

    // "CHS", "CHT", "ENG" for the interface languages 1, 2, 3; nothing for any other.
    static std::optional<std::string> languageForSetting(uint64_t lang);

    KQ_TRADE_TEXT(language, setLanguage)
    KQ_TRADE_TEXT(terminal_type, setTerminal_type)
    KQ_TRADE_TEXT(otpcode, setOtpcode)
    KQ_TRADE_VALUE(bool, isoptcode, setIsoptcode, false)
    KQ_TRADE_VALUE(bool, iszuvarozaroptcode, setIszuvarozaroptcode, false)
    KQ_TRADE_TEXT(sms_serialno, setSms_serialno)
    KQ_TRADE_TEXT(send_way, setSend_way)
    KQ_TRADE_TEXT(verifycode_adderss, setVerifycode_adderss)
    KQ_TRADE_VALUE(int32_t, useridtype, setUseridtype, 0)
    KQ_TRADE_TEXT(matchno, setMatchno)
    KQ_TRADE_TEXT(phone_code, setPhone_code)
    KQ_TRADE_TEXT(area_code, setArea_code)
    // Not written into the document.
    KQ_TRADE_TEXT(currcompany, setCurrcompany)

public:
    Bytes toData() const override;
    // Also the one-time code of a two-factor login.
    std::string maskedForLog(std::string text) const override;
};

}  // namespace kq
