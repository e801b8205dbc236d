#pragma once

#include "http/RequestSmart.h"

#include <string>
#include <string_view>

namespace kq {

// The server alert of one security (GET).
class RequestStockAlarmInfo : public RequestSmart {
public:
    static constexpr std::string_view kPath = "/kthapp/tips/query";

    std::string requestUrl() const override;
    // The one entry "code".
    nlohmann::json requestParamsDic() const override;

    const std::string& m_itemcode() const { return m_value; }
    // An absent value is sent as the empty text.
    void setM_itemcode(std::string value) { m_value = std::move(value); }

private:
    std::string m_value;
};

}  // namespace kq
