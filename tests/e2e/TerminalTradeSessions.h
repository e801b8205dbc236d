#pragma once

#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "platform/Immortal.h"
#include "trade/brokers/KQBrokerDifferencePresenter.h"
#include "trade/link/KQTradeAccountStore.h"
#include "trade/link/KQTradeLoginPresenter.h"
#include "trade/link/TradeEnvironment.h"
#include "trade/link/TradeInstancetype.h"

#include <memory>
#include <string>
#include <vector>

namespace kq::e2e {

// The brokers' sessions of the terminal these tests start, made here as the terminal's owner makes its own
// and handed to it the same way. Kept to the very end as the owner's is: a session's clean-up may still run
// on its own thread after the tests.
inline TradeInstancetype& terminalTradeSessions() {
    static TradeInstancetype& sessions = makeImmortal<TradeInstancetype>();
    return sessions;
}

// The trade log-in the terminal these tests start is handed, over those sessions and the process's signed-in
// user and settings: these tests answer none of its panels, which count as closed and open nothing, and let
// it remember no account.
inline TradeLoginEnvironment terminalTradeLogin() {
    struct NoSavedAccounts final : KQTradeAccountStore {
        std::vector<std::string> accountsForOrg(const std::string&) override { return {}; }
        void saveAccount(const std::string&, const std::string&) override {}
        void deleteAccount(const std::string&, const std::string&) override {}
    };
    struct ClosedPanels final : KQTradeLoginPresenter {
        int runModifyPasswordPanel(const std::string&, const std::string&) override { return 0; }
        int runSetPasswordPanel(const std::string&, const std::string&) override { return 0; }
    };
    return {&terminalTradeSessions(),         std::make_shared<NoSavedAccounts>(),
            std::make_shared<ClosedPanels>(), KQBrokerDifferencePresenter::makeHeadless(),
            &AppUser::defaultUser(),          &AppSetting::defaultSetting()};
}

}  // namespace kq::e2e
