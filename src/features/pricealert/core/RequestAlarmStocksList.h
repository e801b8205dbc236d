#pragma once

#include "http/RequestSmart.h"

#include <string>
#include <string_view>

namespace kq {

// The user's server alerts, by the check code of the last answer (GET).
class RequestAlarmStocksList : public RequestSmart {
public:
    static constexpr std::string_view kPath = "/kthapp/tips/list";

    std::string requestUrl() const override;
    // The one entry "chk_code".
    nlohmann::json requestParamsDic() const override;

    const std::string& m_chkCode() const { return m_value; }
    // An absent value is sent as the empty text.
    void setM_chkCode(std::string value) { m_value = std::move(value); }

private:
    std::string m_value;
};

}  // namespace kq
