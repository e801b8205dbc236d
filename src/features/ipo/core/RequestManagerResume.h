#pragma once

#include "http/Request.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kq {

// The resume of one manager of a new stock, named by the rank number of the manager list.
// Every value is text, an absent or empty one sent as the empty text.
class RequestManagerResume : public Request {
public:
    static constexpr std::string_view kPath = "/kthapp/F10Service/ManagerResume";

    RequestManagerResume(std::optional<std::string> code = std::nullopt,
                         std::optional<std::string> rankno = std::nullopt)
        : m_code(std::move(code)), m_rankno(std::move(rankno)) {}

    std::string requestUrl() const override;
    nlohmann::json requestParamsDic() const override;

    const std::optional<std::string>& code() const { return m_code; }
    void setCode(std::optional<std::string> value) { m_code = std::move(value); }
    const std::optional<std::string>& rankno() const { return m_rankno; }
    void setRankno(std::optional<std::string> value) { m_rankno = std::move(value); }

private:
    std::optional<std::string> m_code;
    std::optional<std::string> m_rankno;
};

}  // namespace kq
