#pragma once

#include "http/Request.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// Links a quotation (market-data) identity with a broker's trade identity: the quotation treaty.
class RequestUQBind : public Request {
public:
    static constexpr std::string_view kPath = "/kthapp/userservice/quotationsigntreaty";
    static constexpr std::string_view kSource = "Mac";

    RequestUQBind(const std::optional<std::string>& orgCode, const std::optional<std::string>& quotationId,
                  const std::optional<std::string>& tradeId, uint64_t bindType);

    std::string requestUrl() const override;
    // "org", "quotatioId" (so spelled on the wire), "tradeId", "source" and "operate" as a JSON number.
    nlohmann::json requestParamsDic() const override;

    const std::string& uqBindOrg() const { return m_uqBindOrg; }
    const std::string& uqBindQuotationId() const { return m_uqBindQuotationId; }
    const std::string& uqBindTradeId() const { return m_uqBindTradeId; }
    uint64_t type() const { return m_type; }

private:
    std::string m_uqBindOrg;
    std::string m_uqBindQuotationId;
    std::string m_uqBindTradeId;
    uint64_t m_type = 0;
};

}  // namespace kq
