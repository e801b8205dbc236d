#pragma once

#include "http/RequestSmart.h"

#include <string>
#include <string_view>

namespace kq {

// The head page of one market (GET). The empty market text asks for the connect-through page instead.
class RequestMarketHeadPage : public RequestSmart {
public:
    // Filled with the market text.
    static constexpr std::string_view kPathPrefix = "/kthapp/price/";
    static constexpr std::string_view kPathSuffix = "/index";
    static constexpr std::string_view kConnectPath = "/kthapp/price/HKStocksThrough";

    explicit RequestMarketHeadPage(std::string market = std::string()) : m_marketValue(std::move(market)) {}

    std::string requestUrl() const override;
    // The one entry "uid".
    nlohmann::json requestParamsDic() const override;

    const std::string& m_market() const { return m_marketValue; }
    void setM_market(std::string value) { m_marketValue = std::move(value); }

private:
    std::string m_marketValue;
};

}  // namespace kq
