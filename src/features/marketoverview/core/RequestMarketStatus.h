#pragma once

#include "http/RequestSmart.h"

#include <string>
#include <string_view>

namespace kq {

// The trading state of every market (GET); only the common parameters.
class RequestMarketStatus : public RequestSmart {
public:
    static constexpr std::string_view kPath = "/kthapp/price/mkt_status";

    std::string requestUrl() const override;
};

}  // namespace kq
