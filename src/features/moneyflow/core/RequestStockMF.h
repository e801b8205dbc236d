#pragma once

#include "http/Request.h"

#include <optional>
#include <string>
#include <string_view>

namespace kq {

// One page of the stock money-flow ranking, posted to the F10 server. A field left unset (or null) travels
// as the empty text; the page size is fixed.
class RequestStockMF : public Request {
public:
    static constexpr std::string_view kPath = "/kthapp/price/StockMF";
    static constexpr std::string_view kCount = "20";

    RequestStockMF(std::optional<std::string> code, std::optional<std::string> sortId,
                   std::optional<std::string> asc, std::optional<std::string> start);

    std::string requestUrl() const override;
    // "code", "sortid", "asc", "start" and "count", all texts.
    nlohmann::json requestParamsDic() const override;

    const std::optional<std::string>& code() const { return m_code; }
    const std::optional<std::string>& sortid() const { return m_sortid; }
    const std::optional<std::string>& asc() const { return m_asc; }
    const std::optional<std::string>& start() const { return m_start; }
    const std::string& countIZ() const { return m_countIZ; }

private:
    std::optional<std::string> m_code;
    std::optional<std::string> m_sortid;
    std::optional<std::string> m_asc;
    std::optional<std::string> m_start;
    std::string m_countIZ{kCount};
};

}  // namespace kq
