#pragma once

#include "trade/link/KQTradeLoginPresenter.h"

namespace kq {

class TradeInstancetype;

// The application's side of the trade login's password panels: the forced change-password form and the
// set-trade-password panel.
class AppTradeLoginPresenter : public KQTradeLoginPresenter {
public:
    // The panels go over the brokers' sessions in `sessions`, the registry that holds this presenter.
    explicit AppTradeLoginPresenter(TradeInstancetype& sessions) : m_sessions(sessions) {}

    int runModifyPasswordPanel(const std::string& org, const std::string& title) override;
    int runSetPasswordPanel(const std::string& org, const std::string& title) override;

private:
    TradeInstancetype& m_sessions;
};

}  // namespace kq
