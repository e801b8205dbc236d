#pragma once

#include "http/Request.h"

#include <string>
#include <string_view>

namespace kq {

// The news and announcements of a newly listed stock in one list, posted to the main API host.
class RequestNewNoticeList : public Request {
public:
    static constexpr std::string_view kPath = "/kthapp/F10Service/NewNoticeList";

    RequestNewNoticeList(std::string code, std::string num) : code(std::move(code)), num(std::move(num)) {}

    std::string requestUrl() const override;
    // "code" and "num" as text, empty when unset.
    nlohmann::json requestParamsDic() const override;

    std::string code;
    std::string num;
};

}  // namespace kq
