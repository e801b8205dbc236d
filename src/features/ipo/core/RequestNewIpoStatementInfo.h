#pragma once

#include "http/Request.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kq {

// One page of the newest listing applications of a board (type "主板" or "创业板").
// Every value is text, an absent or empty one sent as the empty text.
class RequestNewIpoStatementInfo : public Request {
public:
    static constexpr std::string_view kPath = "/kthapp/F10Service/ApplicationListingList";

    RequestNewIpoStatementInfo(std::optional<std::string> pageindex = std::nullopt,
                               std::optional<std::string> pagesize = std::nullopt,
                               std::optional<std::string> type = std::nullopt,
                               std::optional<std::string> status = std::nullopt)
        : m_pageindex(std::move(pageindex)),
          m_pagesize(std::move(pagesize)),
          m_type(std::move(type)),
          m_status(std::move(status)) {}

    std::string requestUrl() const override;
    nlohmann::json requestParamsDic() const override;

    const std::optional<std::string>& pageindex() const { return m_pageindex; }
    void setPageindex(std::optional<std::string> value) { m_pageindex = std::move(value); }
    const std::optional<std::string>& pagesize() const { return m_pagesize; }
    void setPagesize(std::optional<std::string> value) { m_pagesize = std::move(value); }
    const std::optional<std::string>& type() const { return m_type; }
    void setType(std::optional<std::string> value) { m_type = std::move(value); }
    const std::optional<std::string>& status() const { return m_status; }
    void setStatus(std::optional<std::string> value) { m_status = std::move(value); }

private:
    std::optional<std::string> m_pageindex;
    std::optional<std::string> m_pagesize;
    std::optional<std::string> m_type;
    std::optional<std::string> m_status;
};

}  // namespace kq
