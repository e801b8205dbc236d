#pragma once

#include "http/RequestSmart.h"

namespace kq {

// The check-before-update request: asks whether a maintenance window is announced before an upgrade.
class RequestCheckBeforeUpdate : public RequestSmart {
public:
    static constexpr std::string_view kPath = "/kthapp/ConfigService/CheckUpgrade";

    std::string requestUrl() const override;
};

}  // namespace kq
