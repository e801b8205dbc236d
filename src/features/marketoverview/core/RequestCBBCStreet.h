#pragma once

#include "http/RequestSmart.h"

#include <string>
#include <string_view>

namespace kq {

// The CBBC street figures (POST with an empty JSON object as its body).
class RequestCBBCStreet : public RequestSmart {
public:
    static constexpr std::string_view kPath = "/kthapp/price/CBBCProportion";

    std::string requestUrl() const override;
};

}  // namespace kq
