#pragma once

#include "http/RequestSmart.h"

#include <string>
#include <string_view>

namespace kq {

// The bull/bear statistics of a market (POST); the market text goes to the server as the caller gives it.
class RequestBBIStatistics : public RequestSmart {
public:
    static constexpr std::string_view kPath = "/kthapp/price/BBIStatistics";

    explicit RequestBBIStatistics(std::string marketType = std::string())
        : m_marketValue(std::move(marketType)) {}

    std::string requestUrl() const override;
    // The one entry "market".
    nlohmann::json requestParamsDic() const override;

    const std::string& market() const { return m_marketValue; }
    void setMarket(std::string value) { m_marketValue = std::move(value); }

private:
    std::string m_marketValue;
};

}  // namespace kq
