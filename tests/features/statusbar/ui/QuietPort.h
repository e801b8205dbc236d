#pragma once

#include "support/PortLookups.h"

#include <memory>
#include <string>

namespace kq::test {

// A port that knows no security and sends nothing: for the status-bar screens a test drives by hand.
class QuietPort : public PortLookups {
public:
    KQSubscription subscribe(QuoteInterest, QuoteHandler) override { return {}; }
    KQSubscription request(std::shared_ptr<VEZBaseRequest>, const std::string&, std::weak_ptr<void>,
                           QuoteHandler) override {
        return {};
    }
    void send(std::shared_ptr<VEZBaseRequest>, const std::string&, std::weak_ptr<void>) override {}
};

}  // namespace kq::test
