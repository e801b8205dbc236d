#pragma once

#include "http/Request.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kq {

// A request about one new stock whose body is its code alone, to the main servers' address of `path`.
// Every value is text, an absent or empty one sent as the empty text.
class IpoCodeRequest : public Request {
public:
    std::string requestUrl() const override;
    nlohmann::json requestParamsDic() const override;

    const std::optional<std::string>& code() const { return m_code; }
    void setCode(std::optional<std::string> value) { m_code = std::move(value); }

protected:
    IpoCodeRequest(std::string_view path, std::optional<std::string> code)
        : m_path(path), m_code(std::move(code)) {}

private:
    std::string_view m_path;
    std::optional<std::string> m_code;
};

}  // namespace kq
