#pragma once

#include "support/PortLookups.h"

#include <memory>
#include <string>

namespace kq::test {

// A port that knows no security and sends nothing: for screens a test drives or feeds by hand. Doubles that
// know a little more derive from it.
class QuietPort : public PortLookups {
public:
    KQSubscription subscribe(QuoteInterest, QuoteHandler) override { return {}; }
    KQSubscription request(std::shared_ptr<VEZBaseRequest>, const std::string&, std::weak_ptr<void>,
                           QuoteHandler) override {
        return {};
    }
    void send(std::shared_ptr<VEZBaseRequest>, const std::string&, std::weak_ptr<void>) override {}
};

inline std::shared_ptr<MarketDataPort> quietPort() {
    return std::make_shared<QuietPort>();
}

}  // namespace kq::test
