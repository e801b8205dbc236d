#pragma once

#include "trade/brokers/KQCommBrokerDifferenceObj.h"

namespace kq {

// Broker JWX. Its trade login asks for the one-time password of a security-token application.
class JWXBrokerDifferenceObj : public KQCommBrokerDifferenceObj {
public:
    static constexpr std::string_view kOrg = "JWX";

    JWXBrokerDifferenceObj() = default;
    explicit JWXBrokerDifferenceObj(std::optional<std::string> org) : KQCommBrokerDifferenceObj(std::move(org)) {}

    int show2FAPanel() override;
};

}  // namespace kq
