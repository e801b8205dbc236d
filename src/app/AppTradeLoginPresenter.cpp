/*
 * Runs the two password panels modally and returns their results. Each call holds a shared
 * reference to the trade log-in until its panel returns, so the sessions and user the panel works
 * on cannot go away while it is open.
 */
#include "app/AppTradeLoginPresenter.h"

#include "features/tradelogin/ui/JZVForgetPasswordViewController.h"
#include "features/tradelogin/ui/ModifyTradePasswordViewController.h"

namespace kq {

int AppTradeLoginPresenter::runModifyPasswordPanel(const std::string& org, const std::string& title) {
    const auto tradeLogin = m_tradeLogin.lock();
    return tradeLogin ? ModifyTradePasswordViewController::runModal(*tradeLogin, org, title) : 0;
}

int AppTradeLoginPresenter::runSetPasswordPanel(const std::string& org, const std::string& title) {
    const auto tradeLogin = m_tradeLogin.lock();
    return tradeLogin ? JZVForgetPasswordViewController::runModal(*tradeLogin->sessions, *tradeLogin->user,
                                                                  org, title)
                      : 0;
}

}  // namespace kq
