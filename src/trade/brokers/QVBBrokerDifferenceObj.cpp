#include "trade/brokers/QVBBrokerDifferenceObj.h"

namespace kq {

void QVBBrokerDifferenceObj::showForgetPasswordWindow(const std::shared_ptr<ServerHost>& site) {
    runResetPasswordForm(kOrg, site);
}

}  // namespace kq
