#pragma once

#include "trade/brokers/KQTradeBrokerDifferenceProtocol.h"

#include <memory>
#include <optional>
#include <string>

namespace kq {

class KQBrokerDifferencePresenter;

// Makes the difference object of an organisation: the broker's own class where it has one, else the
// common behaviour for that code.
class KQTradeBrokerDifferenceObj {
public:
    // The objects made use `presenter`'s browser and panels; the headless one when null.
    explicit KQTradeBrokerDifferenceObj(std::shared_ptr<KQBrokerDifferencePresenter> presenter = nullptr)
        : m_presenter(std::move(presenter)) {}

    // A new object for the code (compared exactly); absent gives a common object without organisation.
    std::shared_ptr<KQTradeBrokerDifferenceProtocol> objForOrg(const std::optional<std::string>& org) const;

private:
    std::shared_ptr<KQBrokerDifferencePresenter> m_presenter;
};

}  // namespace kq
