#pragma once

#include "support/PortLookups.h"

#include <memory>
#include <string>

namespace kq::test {

// A port that knows no security and sends nothing: for the chart screens a test feeds by hand.
class QuietChartPort : public PortLookups {
public:
    KQSubscription subscribe(QuoteInterest, QuoteHandler) override { return {}; }
    KQSubscription request(std::shared_ptr<VEZBaseRequest>, const std::string&, std::weak_ptr<void>,
                           QuoteHandler) override {
        return {};
    }
    void send(std::shared_ptr<VEZBaseRequest>, const std::string&, std::weak_ptr<void>) override {}
};

inline std::shared_ptr<MarketDataPort> quietChartPort() {
    return std::make_shared<QuietChartPort>();
}

}  // namespace kq::test
