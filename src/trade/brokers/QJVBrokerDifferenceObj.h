#pragma once

#include "trade/brokers/KQCommBrokerDifferenceObj.h"

namespace kq {

// Broker QJV. Its forgotten-password link runs the broker's own reset-password form.
class QJVBrokerDifferenceObj : public KQCommBrokerDifferenceObj {
public:
    static constexpr std::string_view kOrg = "QJV";

    // For QJV itself.
    QJVBrokerDifferenceObj() : KQCommBrokerDifferenceObj(std::string(kOrg)) {}
    explicit QJVBrokerDifferenceObj(std::optional<std::string> org) : KQCommBrokerDifferenceObj(std::move(org)) {}

    void showForgetPasswordWindow(const std::shared_ptr<ServerHost>& site) override;
};

}  // namespace kq
