#pragma once

#include "trade/brokers/KQCommBrokerDifferenceObj.h"

namespace kq {

// Broker JQW. Its level-2 page carries the trade account's token.
class JQWBrokerDifferenceObj : public KQCommBrokerDifferenceObj {
public:
    static constexpr std::string_view kOrg = "JQW";

    JQWBrokerDifferenceObj() = default;
    explicit JQWBrokerDifferenceObj(std::optional<std::string> org) : KQCommBrokerDifferenceObj(std::move(org)) {}

    // The configured page with the token of the application's own trade account appended. The result
    // carries a credential: callers open it and never log it.
    std::optional<std::string> LV2Url() override;
};

}  // namespace kq
