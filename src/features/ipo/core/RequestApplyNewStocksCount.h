#pragma once

#include "http/Request.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kq {

// The IPO counts of one market.
// Every value is text, an absent or empty one sent as the empty text.
class RequestApplyNewStocksCount : public Request {
public:
    static constexpr std::string_view kPath = "/kthapp/F10Service/ApplyNewStocksCount";

    explicit RequestApplyNewStocksCount(std::optional<std::string> market = std::nullopt)
        : m_market(std::move(market)) {}

    std::string requestUrl() const override;
    nlohmann::json requestParamsDic() const override;

    const std::optional<std::string>& market() const { return m_market; }
    void setMarket(std::optional<std::string> value) { m_market = std::move(value); }

private:
    std::optional<std::string> m_market;
};

}  // namespace kq
