#include "trade/brokers/KJQBrokerDifferenceObj.h"

namespace kq {

void KJQBrokerDifferenceObj::showForgetPasswordWindow(const std::shared_ptr<ServerHost>& site) {
    runResetPasswordForm(kOrg, site);
}

}  // namespace kq
