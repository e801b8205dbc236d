#pragma once

#include "http/RequestSmart.h"

#include <string>
#include <string_view>

namespace kq {

// The address of the user's head picture at a size in pixels; handed to a picture fetch, not the JSON client.
class RequestUserHeadImg : public RequestSmart {
public:
    static constexpr std::string_view kPath = "/kthapp/user-settings/headimg";
    static constexpr double kPointSide = 200;

    std::string requestUrl() const override;
    // "w" and "h".
    nlohmann::json requestParamsDic() const override;

    void setWidth(std::string value) { m_width = std::move(value); }
    void setHeight(std::string value) { m_height = std::move(value); }

    // The address for a side of kPointSide points on a screen of that scale, without decimals.
    static std::string headURLForScale(double scale);

private:
    std::string m_width;
    std::string m_height;
};

}  // namespace kq
