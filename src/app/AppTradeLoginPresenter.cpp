#include "app/AppTradeLoginPresenter.h"

#include "features/tradelogin/ui/JZVForgetPasswordViewController.h"
#include "features/tradelogin/ui/ModifyTradePasswordViewController.h"

namespace kq {

void AppTradeLoginPresenter::install() {
    KQTradeLoginPresenter::setShared(std::make_shared<AppTradeLoginPresenter>());
}

int AppTradeLoginPresenter::runModifyPasswordPanel(const std::string& org, const std::string& title) {
    return ModifyTradePasswordViewController::runModal(org, title);
}

int AppTradeLoginPresenter::runSetPasswordPanel(const std::string& org, const std::string& title) {
    return JZVForgetPasswordViewController::runModal(org, title);
}

}  // namespace kq
