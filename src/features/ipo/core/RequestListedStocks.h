#pragma once

#include "http/Request.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kq {

// One page of the listed new stocks of a market; the page index and size travel as decimal text.
// Every value is text, an absent or empty one sent as the empty text.
class RequestListedStocks : public Request {
public:
    static constexpr std::string_view kPath = "/kthapp/F10Service/ListedStocks";

    RequestListedStocks(std::optional<std::string> market = std::nullopt,
                        std::optional<std::string> type = std::nullopt,
                        std::optional<std::string> pageindex = std::nullopt,
                        std::optional<std::string> pagesize = std::nullopt)
        : m_market(std::move(market)),
          m_type(std::move(type)),
          m_pageindex(std::move(pageindex)),
          m_pagesize(std::move(pagesize)) {}

    std::string requestUrl() const override;
    nlohmann::json requestParamsDic() const override;

    const std::optional<std::string>& market() const { return m_market; }
    void setMarket(std::optional<std::string> value) { m_market = std::move(value); }
    const std::optional<std::string>& type() const { return m_type; }
    void setType(std::optional<std::string> value) { m_type = std::move(value); }
    const std::optional<std::string>& pageindex() const { return m_pageindex; }
    void setPageindex(std::optional<std::string> value) { m_pageindex = std::move(value); }
    const std::optional<std::string>& pagesize() const { return m_pagesize; }
    void setPagesize(std::optional<std::string> value) { m_pagesize = std::move(value); }

private:
    std::optional<std::string> m_market;
    std::optional<std::string> m_type;
    std::optional<std::string> m_pageindex;
    std::optional<std::string> m_pagesize;
};

}  // namespace kq
