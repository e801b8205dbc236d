#pragma once

#include "http/Request.h"

#include <string>

namespace kq {

// The configuration-version request of the main API; its parameters travel encrypted.
class RequestCv : public Request {
public:
    static constexpr std::string_view kPath = "kthapp/Config/cv";

    RequestCv(std::string appname, std::string packagename);

    std::string requestUrl() const override;
    nlohmann::json requestParamsDic() const override;

    const std::string& appname() const { return m_appname; }
    const std::string& packagename() const { return m_packagename; }

private:
    std::string m_appname;
    std::string m_packagename;
};

}  // namespace kq
