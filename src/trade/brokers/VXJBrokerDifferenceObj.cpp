#include "trade/brokers/VXJBrokerDifferenceObj.h"

namespace kq {

// The page of VXJ's own configuration, whatever organisation the object was made for.
void VXJBrokerDifferenceObj::showForgetPasswordWindow(const std::shared_ptr<ServerHost>& site) {
    openForgetPasswordPageOf(kOrg, site);
}

}  // namespace kq
