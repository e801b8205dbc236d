#pragma once

#include "http/Response.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace kq {

// The margin financing of one new stock: totals as the server writes them (texts; a number as its plain
// writing) and the brokers' entries under "margininfo", kept as sent. The reply names the code it was asked
// for, so that a tab that has moved on can drop it.
class ResponseMaZhanInfo : public Response {
public:
    static constexpr std::string_view kKeyBrokerList = "margininfo";

    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    const std::optional<std::string>& totalmargin() const { return m_totalmargin; }
    const std::optional<std::string>& raisemoney() const { return m_raisemoney; }
    const std::optional<std::string>& subscribed() const { return m_subscribed; }
    const std::optional<std::string>& modifytime() const { return m_modifytime; }
    // Absent when "data" lacks "margininfo"; whatever value it holds otherwise (readers skip what is no
    // array or no object).
    const std::optional<nlohmann::json>& brokerList() const { return m_brokerList; }
    void setBrokerList(std::optional<nlohmann::json> list) { m_brokerList = std::move(list); }

    const std::string& askedCode() const { return m_askedCode; }
    void setAskedCode(std::string code) { m_askedCode = std::move(code); }

private:
    std::optional<std::string> m_totalmargin;
    std::optional<std::string> m_raisemoney;
    std::optional<std::string> m_subscribed;
    std::optional<std::string> m_modifytime;
    std::optional<nlohmann::json> m_brokerList;
    std::string m_askedCode;
};

}  // namespace kq
