#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace kq {

// A broker's web addresses from its trade configuration.
class JQWExtra {
public:
    JQWExtra() = default;
    // Fills the fields from the members of the same names; other members and wrong types are ignored. A
    // missing "forgetPassUrl" or "disclaimerURL" is taken from its variant for `lang` (1 simplified Chinese,
    // 2 traditional Chinese, 3 English) when the document has one: chosen once, here, so that the address a
    // user saw does not change under a later language switch.
    JQWExtra(const nlohmann::json& dic, uint64_t lang);

    // Patterns with two placeholders that the holdings area fills.
    const std::string& depositURL() const { return m_depositURL; }
    void setDepositURL(std::string value) { m_depositURL = std::move(value); }
    const std::string& withdrawlURL() const { return m_withdrawlURL; }
    void setWithdrawlURL(std::string value) { m_withdrawlURL = std::move(value); }
    const std::string& capitalFlowURL() const { return m_capitalFlowURL; }
    void setCapitalFlowURL(std::string value) { m_capitalFlowURL = std::move(value); }
    const std::string& forgetPassUrl() const { return m_forgetPassUrl; }
    void setForgetPassUrl(std::string value) { m_forgetPassUrl = std::move(value); }
    const std::string& forgetPassUrl_CHS() const { return m_forgetPassUrl_CHS; }
    void setForgetPassUrl_CHS(std::string value) { m_forgetPassUrl_CHS = std::move(value); }
    const std::string& forgetPassUrl_CHT() const { return m_forgetPassUrl_CHT; }
    void setForgetPassUrl_CHT(std::string value) { m_forgetPassUrl_CHT = std::move(value); }
    const std::string& forgetPassUrl_EN() const { return m_forgetPassUrl_EN; }
    void setForgetPassUrl_EN(std::string value) { m_forgetPassUrl_EN = std::move(value); }
    const std::string& disclaimerURL() const { return m_disclaimerURL; }
    void setDisclaimerURL(std::string value) { m_disclaimerURL = std::move(value); }
    const std::string& disclaimerURL_CHS() const { return m_disclaimerURL_CHS; }
    void setDisclaimerURL_CHS(std::string value) { m_disclaimerURL_CHS = std::move(value); }
    const std::string& disclaimerURL_CHT() const { return m_disclaimerURL_CHT; }
    void setDisclaimerURL_CHT(std::string value) { m_disclaimerURL_CHT = std::move(value); }
    const std::string& disclaimerURL_EN() const { return m_disclaimerURL_EN; }
    void setDisclaimerURL_EN(std::string value) { m_disclaimerURL_EN = std::move(value); }
    // The broker's own level-2 store page by language key ("zh-Hans", "zh-Hant", "en").
    const std::map<std::string, std::string>& lv2URL() const { return m_lv2URL; }
    void setLv2URL(std::map<std::string, std::string> value) { m_lv2URL = std::move(value); }

private:
    std::string m_depositURL;
    std::string m_withdrawlURL;
    std::string m_capitalFlowURL;
    std::string m_forgetPassUrl;
    std::string m_forgetPassUrl_CHS;
    std::string m_forgetPassUrl_CHT;
    std::string m_forgetPassUrl_EN;
    std::string m_disclaimerURL;
    std::string m_disclaimerURL_CHS;
    std::string m_disclaimerURL_CHT;
    std::string m_disclaimerURL_EN;
    std::map<std::string, std::string> m_lv2URL;
};

}  // namespace kq
