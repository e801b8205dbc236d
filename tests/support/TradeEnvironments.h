#pragma once

#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "trade/brokers/KQBrokerDifferencePresenter.h"
#include "trade/link/KQTradeAccountStore.h"
#include "trade/link/KQTradeLoginPresenter.h"
#include "trade/link/TradeEnvironment.h"
#include "trade/link/TradeOrderConfirmations.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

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

// A test's saved trade accounts that remember none.
class NoSavedTradeAccounts final : public KQTradeAccountStore {
public:
    std::vector<std::string> accountsForOrg(const std::string&) override { return {}; }
    void saveAccount(const std::string&, const std::string&) override {}
    void deleteAccount(const std::string&, const std::string&) override {}
};

// Password panels the user closes at once.
class ClosedLoginPanels final : public KQTradeLoginPresenter {
public:
    int runModifyPasswordPanel(const std::string&, const std::string&) override { return 0; }
    int runSetPasswordPanel(const std::string&, const std::string&) override { return 0; }
};

// A whole trade log-in environment over the test's own registry, as the shell hands the log-in its own: by
// default one that remembers no account and whose panels are all closed and open nothing. It logs in the
// process's signed-in user with the process's settings; a test with a user of its own puts it in after.
inline TradeLoginEnvironment tradeLoginEnvironment(
    TradeInstancetype& sessions,
    std::shared_ptr<KQTradeAccountStore> accounts = std::make_shared<NoSavedTradeAccounts>(),
    std::shared_ptr<KQTradeLoginPresenter> loginPanels = std::make_shared<ClosedLoginPanels>(),
    std::shared_ptr<KQBrokerDifferencePresenter> differencePanels =
        KQBrokerDifferencePresenter::makeHeadless()) {
    return TradeLoginEnvironment{&sessions,
                                 std::move(accounts),
                                 std::move(loginPanels),
                                 std::move(differencePanels),
                                 &AppUser::defaultUser(),
                                 &AppSetting::defaultSetting()};
}

}  // namespace kq::test
