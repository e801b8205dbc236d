#include "trade/brokers/XWZBrokerDifferenceObj.h"

namespace kq {

// The page of XWZ's own configuration, whatever organisation the object was made for.
void XWZBrokerDifferenceObj::showForgetPasswordWindow(const std::shared_ptr<ServerHost>& site) {
    openForgetPasswordPageOf(kOrg, site);
}

}  // namespace kq
