#pragma once

#include "features/tradelogin/core/KQTradeLoginPresenter.h"

namespace kq {

class TradeInstancetype;

// The application's side of the trade login's password panels: the forced change-password form and the
// set-trade-password panel.
class AppTradeLoginPresenter : public KQTradeLoginPresenter {
public:
    // Installs one for the process, whose panels go over the brokers' sessions in `sessions`. Main thread,
    // once at start-up.
    static void install(TradeInstancetype& sessions);
    explicit AppTradeLoginPresenter(TradeInstancetype& sessions) : m_sessions(sessions) {}

    int runModifyPasswordPanel(const std::string& org, const std::string& title) override;
    int runSetPasswordPanel(const std::string& org, const std::string& title) override;

private:
    TradeInstancetype& m_sessions;
};

}  // namespace kq
