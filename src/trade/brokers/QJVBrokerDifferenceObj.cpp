#include "trade/brokers/QJVBrokerDifferenceObj.h"

namespace kq {

void QJVBrokerDifferenceObj::showForgetPasswordWindow(const std::shared_ptr<ServerHost>& site) {
    runResetPasswordForm(kOrg, site);
}

}  // namespace kq
