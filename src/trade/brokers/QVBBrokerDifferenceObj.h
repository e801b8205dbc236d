#pragma once

#include "trade/brokers/KQCommBrokerDifferenceObj.h"

namespace kq {

// Broker QVB. Its forgotten-password link runs the broker's own reset-password form.
class QVBBrokerDifferenceObj : public KQCommBrokerDifferenceObj {
public:
    static constexpr std::string_view kOrg = "QVB";

    // For QVB itself.
    QVBBrokerDifferenceObj() : KQCommBrokerDifferenceObj(std::string(kOrg)) {}
    explicit QVBBrokerDifferenceObj(std::optional<std::string> org) : KQCommBrokerDifferenceObj(std::move(org)) {}

    void showForgetPasswordWindow(const std::shared_ptr<ServerHost>& site) override;
};

}  // namespace kq
