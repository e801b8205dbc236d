#pragma once

#include "trade/link/TradeEnvironment.h"
#include "trade/link/TradeOrderConfirmations.h"

#include <memory>
#include <utility>

namespace kq::test {

// The order confirmations a test's trading screens are made with: each request goes to the opener the test
// put in last (none: no dialog) and is counted, so a test may change its dialogs between steps as a window's
// own never change.
class SwitchedConfirmations final : public TradeOrderConfirmations {
public:
    void use(std::shared_ptr<TradeOrderConfirmations> target) { m_target = std::move(target); }
    int asked() const { return m_asked; }

    void openConfirmation(const ReqOrderFee& order, const std::shared_ptr<const ResQueryTradeFee>& fee,
                          const std::string& currency, int32_t accountType) override {
        ++m_asked;
        if (m_target) m_target->openConfirmation(order, fee, currency, accountType);
    }
    void QueryCanclePlaceOrder(const std::shared_ptr<TradeStuctData>& order) override {
        ++m_asked;
        if (m_target) m_target->QueryCanclePlaceOrder(order);
    }
    void QueryModifyPlaceOrder(const std::shared_ptr<TradeStuctData>& order) override {
        ++m_asked;
        if (m_target) m_target->QueryModifyPlaceOrder(order);
    }

private:
    std::shared_ptr<TradeOrderConfirmations> m_target;
    int m_asked = 0;
};

// A whole trade environment over the test's own registry, as the shell hands the trading window its own.
inline TradeEnvironment tradeEnvironment(
    TradeInstancetype& sessions,
    std::shared_ptr<TradeOrderConfirmations> confirmations = std::make_shared<SwitchedConfirmations>()) {
    return TradeEnvironment{&sessions, std::move(confirmations)};
}

}  // namespace kq::test
