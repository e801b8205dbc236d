#pragma once

#include "features/tradelogin/core/KQTradeLoginPresenter.h"

namespace kq {

// The application's side of the trade login's password panels: the forced change-password form and the
// set-trade-password panel.
class AppTradeLoginPresenter : public KQTradeLoginPresenter {
public:
    // Installs one for the process. Main thread, once at start-up.
    static void install();

    int runModifyPasswordPanel(const std::string& org, const std::string& title) override;
    int runSetPasswordPanel(const std::string& org, const std::string& title) override;
};

}  // namespace kq
