#pragma once

#include "features/ipo/core/IpoCodeRequest.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kq {

// The cornerstone investors of one new stock.
class RequestInvestorInfo : public IpoCodeRequest {
public:
    static constexpr std::string_view kPath = "/kthapp/F10Service/InvestorInfo";

    explicit RequestInvestorInfo(std::optional<std::string> code = std::nullopt)
        : IpoCodeRequest(kPath, std::move(code)) {}
};

}  // namespace kq
