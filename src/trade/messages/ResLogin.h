#pragma once

#include <memory>
#include <vector>

#include "trade/messages/BaseRes.h"
#include "trade/messages/Tradedevice.h"

namespace kq {

// The reply to the login: the session token and the account's data, or a code that sends the user to a
// password or two-factor step first. strresult keeps the code as received ("1", "2", "VARO_...").
class ResLogin : public BaseResOf<ResLogin> {
public:
    static constexpr std::string_view kRoot = "login_response";

    KQ_TRADE_TEXT(client_name, setClient_name)
    KQ_TRADE_TEXT(account_type, setAccount_type)
    KQ_TRADE_TEXT(valid_timeout, setValid_timeout)
    KQ_TRADE_TEXT(verifycode_adderss, setVerifycode_adderss)
    KQ_TRADE_TEXT(default_accountValue, setDefault_accountValue)
    KQ_TRADE_TEXT(market_AccountValue, setMarket_AccountValue)
    KQ_TRADE_TEXT(market_AccountType, setMarket_AccountType)
    KQ_TRADE_TEXT(pwd_expiry_date, setPwd_expiry_date)
    KQ_TRADE_TEXT(last_login_time, setLast_login_time)
    KQ_TRADE_TEXT(last_ip, setLast_ip)
    KQ_TRADE_TEXT(last_status, setLast_status)
    KQ_TRADE_TEXT(last_2fa_device, setLast_2fa_device)
    KQ_TRADE_TEXT(last_2fa_time, setLast_2fa_time)
    KQ_TRADE_TEXT(other_no, setOther_no)
    KQ_TRADE_TEXT(token, setToken)
    KQ_TRADE_TEXT(ssm_session, setSsm_session)
    KQ_TRADE_TEXT(eipo_url, setEipo_url)

public:
    // The ways this client can receive a two-factor code; empty, never absent, without "device_2fa".
    const std::vector<std::shared_ptr<Tradedevice>>& devices() const { return m_devices; }
    void setDevices(std::vector<std::shared_ptr<Tradedevice>> devices) { m_devices = std::move(devices); }

    std::string_view replyRoot() const override { return kRoot; }
    void parseXmlData(const TradeXmlElement& root) override;

private:
    std::vector<std::shared_ptr<Tradedevice>> m_devices;
};

}  // namespace kq
