#pragma once

#include "http/RequestSmart.h"

#include <string>
#include <string_view>

namespace kq {

// A service-package application or renewal of the signed-in user, posted as the JSON body.
class RequestApplyPkg : public RequestSmart {
public:
    static constexpr std::string_view kPath = "/kthapp/service/applypkg";
    static constexpr std::string_view kDefaultDays = "30";
    static constexpr std::string_view kDefaultNumber = "1";

    RequestApplyPkg();

    std::string requestUrl() const override;
    // "uid", "packagecode", "time", "type" ("N"), "TerminaSource" ("Mac") and "number" ("1" when empty).
    nlohmann::json requestParamsDic() const override;

    const std::string& packageCode() const { return m_packageCode; }
    void setM_packageCode(std::string value) { m_packageCode = std::move(value); }
    const std::string& days() const { return m_days; }
    void setM_days(std::string value) { m_days = std::move(value); }
    const std::string& number() const { return m_number; }
    void setM_number(std::string value) { m_number = std::move(value); }

private:
    std::string m_packageCode;
    std::string m_days{kDefaultDays};
    std::string m_number{kDefaultNumber};
};

}  // namespace kq
