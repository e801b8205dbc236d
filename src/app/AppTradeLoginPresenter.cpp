#include "app/AppTradeLoginPresenter.h"

#include "features/tradelogin/ui/JZVForgetPasswordViewController.h"
#include "features/tradelogin/ui/ModifyTradePasswordViewController.h"

namespace kq {

int AppTradeLoginPresenter::runModifyPasswordPanel(const std::string& org, const std::string& title) {
    return ModifyTradePasswordViewController::runModal(m_sessions, org, title);
}

int AppTradeLoginPresenter::runSetPasswordPanel(const std::string& org, const std::string& title) {
    return JZVForgetPasswordViewController::runModal(m_sessions, org, title);
}

}  // namespace kq
