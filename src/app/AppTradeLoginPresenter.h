#pragma once

#include "features/tradelogin/core/KQTradeLoginPresenter.h"

namespace kq {

// The application's side of the trade login's password panels: the set-trade-password panel. The forced
// change-password form is not there yet and answers as closed by the user.
class AppTradeLoginPresenter : public KQTradeLoginPresenter {
public:
    // Installs one for the process. Main thread, once at start-up.
    static void install();

    int runModifyPasswordPanel(const std::string& org, const std::string& title) override;
    int runSetPasswordPanel(const std::string& org, const std::string& title) override;
};

}  // namespace kq
