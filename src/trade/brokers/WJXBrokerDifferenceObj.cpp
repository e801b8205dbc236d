#include "trade/brokers/WJXBrokerDifferenceObj.h"

namespace kq {

void WJXBrokerDifferenceObj::showForgetPasswordWindow(const std::shared_ptr<ServerHost>& site) {
    runResetPasswordForm(kOrg, site);
}

}  // namespace kq
