#pragma once

#include "http/Request.h"

#include <optional>
#include <string>
#include <string_view>

namespace kq {

// One page of the industry money-flow ranking, posted to the main API server. A field left unset (or null)
// travels as the empty text, an unset count as kDefaultCount.
class RequestIndustryMF : public Request {
public:
    static constexpr std::string_view kPath = "/kthapp/price/industryMF";
    static constexpr std::string_view kDefaultCount = "10";

    RequestIndustryMF(std::optional<std::string> code, std::optional<std::string> sortId,
                      std::optional<std::string> asc, std::optional<std::string> start,
                      std::optional<std::string> countIZ);

    std::string requestUrl() const override;
    // "code", "sortid", "asc", "start" and "count", all texts.
    nlohmann::json requestParamsDic() const override;

private:
    std::optional<std::string> m_code;
    std::optional<std::string> m_sortid;
    std::optional<std::string> m_asc;
    std::optional<std::string> m_start;
    std::optional<std::string> m_countIZ;
};

}  // namespace kq
