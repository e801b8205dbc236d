#include "app/AppTradeLoginPresenter.h"

#include "features/tradelogin/ui/JZVForgetPasswordViewController.h"

namespace kq {

void AppTradeLoginPresenter::install() {
    KQTradeLoginPresenter::setShared(std::make_shared<AppTradeLoginPresenter>());
}

int AppTradeLoginPresenter::runModifyPasswordPanel(const std::string&, const std::string&) {
    return 0;
}

int AppTradeLoginPresenter::runSetPasswordPanel(const std::string& org, const std::string& title) {
    return JZVForgetPasswordViewController::runModal(org, title);
}

}  // namespace kq
