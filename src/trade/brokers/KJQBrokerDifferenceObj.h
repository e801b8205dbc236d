#pragma once

#include "trade/brokers/KQCommBrokerDifferenceObj.h"

namespace kq {

// Broker KJQ. Its forgotten-password link runs the broker's own reset-password form.
class KJQBrokerDifferenceObj : public KQCommBrokerDifferenceObj {
public:
    static constexpr std::string_view kOrg = "KJQ";

    // For KJQ itself.
    KJQBrokerDifferenceObj() : KQCommBrokerDifferenceObj(std::string(kOrg)) {}
    explicit KJQBrokerDifferenceObj(std::optional<std::string> org) : KQCommBrokerDifferenceObj(std::move(org)) {}

    void showForgetPasswordWindow(const std::shared_ptr<ServerHost>& site) override;
};

}  // namespace kq
