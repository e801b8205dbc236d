#pragma once

#include "http/Request.h"

#include <string>
#include <string_view>

namespace kq {

// The trading signals of one stock between two dates (yyyyMMdd), posted as the JSON body.
class RequestTradingSignal : public Request {
public:
    static constexpr std::string_view kPath = "/kthapp/PriceService/QueryTradingSignal";

    RequestTradingSignal(std::string code, std::string begin, std::string end);

    std::string requestUrl() const override;
    // Exactly "code", "begin" and "end", as strings.
    nlohmann::json requestParamsDic() const override;

    const std::string& code() const { return m_code; }
    const std::string& begin() const { return m_begin; }
    const std::string& end() const { return m_end; }

private:
    std::string m_code;
    std::string m_begin;
    std::string m_end;
};

}  // namespace kq
