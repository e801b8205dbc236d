#pragma once

#include "http/Request.h"

#include <string>
#include <string_view>

namespace kq {

// The current trading competitions; an empty body and no user id.
class RequestCurrentMatchList : public Request {
public:
    static constexpr std::string_view kPath = "kthapp/Match/CurrentMatchList";

    std::string requestUrl() const override;
};

}  // namespace kq
