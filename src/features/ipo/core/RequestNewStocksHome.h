#pragma once

#include "http/Request.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kq {

// The IPO home lists of one market ("mkt_hk", "mkt_hs"); the lists send the type "0".
// Every value is text, an absent or empty one sent as the empty text.
class RequestNewStocksHome : public Request {
public:
    static constexpr std::string_view kPath = "/kthapp/F10Service/NewStocksHome";

    RequestNewStocksHome(std::optional<std::string> market = std::nullopt,
                         std::optional<std::string> type = std::nullopt)
        : m_market(std::move(market)), m_type(std::move(type)) {}

    std::string requestUrl() const override;
    nlohmann::json requestParamsDic() const override;

    const std::optional<std::string>& market() const { return m_market; }
    void setMarket(std::optional<std::string> value) { m_market = std::move(value); }
    const std::optional<std::string>& type() const { return m_type; }
    void setType(std::optional<std::string> value) { m_type = std::move(value); }

private:
    std::optional<std::string> m_market;
    std::optional<std::string> m_type;
};

}  // namespace kq
