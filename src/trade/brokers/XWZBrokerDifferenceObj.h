#pragma once

#include "trade/brokers/KQCommBrokerDifferenceObj.h"

namespace kq {

// Broker XWZ. Its forgotten-password link opens the configured web page, else the contact alert.
class XWZBrokerDifferenceObj : public KQCommBrokerDifferenceObj {
public:
    static constexpr std::string_view kOrg = "XWZ";

    XWZBrokerDifferenceObj() = default;
    explicit XWZBrokerDifferenceObj(std::optional<std::string> org) : KQCommBrokerDifferenceObj(std::move(org)) {}

    void showForgetPasswordWindow(const std::shared_ptr<ServerHost>& site) override;
};

}  // namespace kq
