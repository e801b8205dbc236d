#pragma once

#include "http/Request.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kq {

// The past projects of one institution; type "0" sponsor, "1" underwriting syndicate, "2" bookrunner.
// Every value is text, an absent or empty one sent as the empty text.
class RequestSpoHisProjects : public Request {
public:
    static constexpr std::string_view kPath = "/kthapp/F10Service/SpoHisProjects";

    RequestSpoHisProjects(std::optional<std::string> market = std::nullopt,
                          std::optional<std::string> sponsor = std::nullopt,
                          std::optional<std::string> type = std::nullopt)
        : m_market(std::move(market)), m_sponsor(std::move(sponsor)), m_type(std::move(type)) {}

    std::string requestUrl() const override;
    nlohmann::json requestParamsDic() const override;

    const std::optional<std::string>& market() const { return m_market; }
    void setMarket(std::optional<std::string> value) { m_market = std::move(value); }
    const std::optional<std::string>& sponsor() const { return m_sponsor; }
    void setSponsor(std::optional<std::string> value) { m_sponsor = std::move(value); }
    const std::optional<std::string>& type() const { return m_type; }
    void setType(std::optional<std::string> value) { m_type = std::move(value); }

private:
    std::optional<std::string> m_market;
    std::optional<std::string> m_sponsor;
    std::optional<std::string> m_type;
};

}  // namespace kq
