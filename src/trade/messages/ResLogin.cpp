#include "trade/messages/ResLogin.h"

namespace kq {

void ResLogin::parseXmlData(const TradeXmlElement& root) {
    if (!readEnvelope(root, true)) {
        return;
    }
    const auto orEmpty = [&](std::string_view name) { return root.childText(name).value_or(""); };
    setAccount_type(orEmpty("account_type"));
    setClient_name(orEmpty("user_name"));
    setSession(orEmpty("session"));
    const auto codeTimeout = root.childText("verifycode_timeout");
    setValid_timeout(codeTimeout ? codeTimeout : root.childText("interval_time"));
    setVerifycode_adderss(orEmpty("verifycode_adderss"));

    std::vector<std::shared_ptr<Tradedevice>> devices;
    if (const TradeXmlElement* list = root.firstChild("device_2fa")) {
        for (const auto& row : list->children()) {
            if (row.name() != "row") {
                continue;
            }
            auto device = std::make_shared<Tradedevice>();
            device->setVerifycode_adderss(row.attribute("verifycode_adderss"));
            device->setSend_way(row.attribute("send_way"));
            devices.push_back(std::move(device));
        }
    }
    m_devices = std::move(devices);

    setDefault_accountValue(orEmpty("default_account"));
    setMarket_AccountValue(orEmpty("Market_Account"));
    setMarket_AccountType(orEmpty("Market_AccountType"));
    setPwd_expiry_date(orEmpty("pwd_expiry_date"));
    setLast_login_time(root.childText("last_login_time"));
    setLast_2fa_device(root.childText("last_2fa_device"));
    setLast_ip(root.childText("last_ip"));
    setLast_status(root.childText("last_status"));
    setLast_2fa_time(root.childText("last_2fa_time"));
    setOther_no(root.childText("other_no"));
    setToken(root.childText("token"));
    setSsm_session(root.childText("ssm_session"));
    setEipo_url(root.childText("eipo_url"));
}

}  // namespace kq
