#pragma once

#include "http/Request.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kq {

// The brief of one new stock. Hong Kong and A-share briefs share the address and the body ("code" only);
// `market` never reaches the server: set (to any text), it makes the sender read the answer as an A-share
// brief.
class RequestNewStockBrief : public Request {
public:
    static constexpr std::string_view kPath = "/kthapp/F10Service/NewStockBrief";
    static constexpr std::string_view kMarketAShares = "mkt.hs";

    explicit RequestNewStockBrief(std::optional<std::string> code = std::nullopt) : m_code(std::move(code)) {}

    std::string requestUrl() const override;
    nlohmann::json requestParamsDic() const override;

    const std::optional<std::string>& code() const { return m_code; }
    void setCode(std::optional<std::string> value) { m_code = std::move(value); }
    const std::optional<std::string>& market() const { return m_market; }
    void setMarket(std::optional<std::string> value) { m_market = std::move(value); }

private:
    std::optional<std::string> m_code;
    std::optional<std::string> m_market;
};

}  // namespace kq
