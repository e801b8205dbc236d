#pragma once

#include "http/RequestSmart.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kq {

// The margin history of one new stock, for the signed-in user. The raised amount goes back as the margin
// information gave it; both keys are always sent, an absent or empty value as the empty text.
class RequestMarginInfoHistory : public RequestSmart {
public:
    static constexpr std::string_view kPath = "/kthapp/F10Service/MarginInfoHistory";

    std::string requestUrl() const override;
    nlohmann::json requestParamsDic() const override;

    const std::optional<std::string>& stockCode() const { return m_stockCode; }
    void setStockCode(std::optional<std::string> value) { m_stockCode = std::move(value); }
    const std::optional<std::string>& raisemoney() const { return m_raisemoney; }
    void setRaisemoney(std::optional<std::string> value) { m_raisemoney = std::move(value); }

private:
    std::optional<std::string> m_stockCode;
    std::optional<std::string> m_raisemoney;
};

}  // namespace kq
