#pragma once

#include "trade/brokers/KQCommBrokerDifferenceObj.h"

namespace kq {

// Broker WJX. Its forgotten-password link runs the broker's own reset-password form.
class WJXBrokerDifferenceObj : public KQCommBrokerDifferenceObj {
public:
    static constexpr std::string_view kOrg = "WJX";

    // For WJX itself.
    WJXBrokerDifferenceObj() : KQCommBrokerDifferenceObj(std::string(kOrg)) {}
    explicit WJXBrokerDifferenceObj(std::optional<std::string> org) : KQCommBrokerDifferenceObj(std::move(org)) {}

    void showForgetPasswordWindow(const std::shared_ptr<ServerHost>& site) override;
};

}  // namespace kq
