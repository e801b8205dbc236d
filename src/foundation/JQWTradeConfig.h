#pragma once

#include "foundation/MarketServiceSwitch.h"

#include <memory>

namespace kq {

// One broker's trade configuration, kept by the user record per organisation code.
class JQWTradeConfig {
public:
    std::shared_ptr<MarketServiceSwitch> marketService() const { return m_marketService; }
    void setMarketService(std::shared_ptr<MarketServiceSwitch> value) { m_marketService = std::move(value); }

private:
    std::shared_ptr<MarketServiceSwitch> m_marketService;
};

}  // namespace kq
