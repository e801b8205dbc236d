#pragma once

#include "trade/link/KQTradeLoginPresenter.h"
#include "trade/link/TradeEnvironment.h"

#include <memory>

namespace kq {

// The application's side of the trade login's password panels: the forced change-password form and the
// set-trade-password panel.
class AppTradeLoginPresenter : public KQTradeLoginPresenter {
public:
    // The panels go over the sessions of `tradeLogin`, the trade log-in this presenter is a piece of, and the
    // change form logs in again through it: held weakly, as it holds the presenter. Once it has gone every
    // panel counts as closed.
    explicit AppTradeLoginPresenter(std::weak_ptr<const TradeLoginEnvironment> tradeLogin)
        : m_tradeLogin(std::move(tradeLogin)) {}

    int runModifyPasswordPanel(const std::string& org, const std::string& title) override;
    int runSetPasswordPanel(const std::string& org, const std::string& title) override;

private:
    const std::weak_ptr<const TradeLoginEnvironment> m_tradeLogin;
};

}  // namespace kq
