#pragma once

#include "trade/brokers/KQTradeBrokerDifferenceProtocol.h"

#include <memory>
#include <optional>
#include <string>

namespace kq {

// Makes the difference object of an organisation: the broker's own class where it has one, else the
// common behaviour for that code.
class KQTradeBrokerDifferenceObj {
public:
    // A new object for the code (compared exactly); absent gives a common object without organisation.
    std::shared_ptr<KQTradeBrokerDifferenceProtocol> objForOrg(const std::optional<std::string>& org) const;
};

}  // namespace kq
