#pragma once

#include "features/ipo/core/IpoCodeRequest.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kq {

// The issuance details of one new stock.
class RequestIssuanceInfo : public IpoCodeRequest {
public:
    static constexpr std::string_view kPath = "/kthapp/F10Service/IssuanceInfo";

    explicit RequestIssuanceInfo(std::optional<std::string> code = std::nullopt)
        : IpoCodeRequest(kPath, std::move(code)) {}
};

}  // namespace kq
