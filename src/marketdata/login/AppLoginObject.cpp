/*
 * Builds a site chooser and a log-in object that share one chooser, and hands the log-in object to
 * a proxy on request.
 */
#include "marketdata/login/AppLoginObject.h"

#include "marketdata/login/VEZChooseSite.h"
#include "marketdata/login/VEZLoginObject.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "marketdata/transport/VEZProxy.h"

#include <utility>

namespace kq {

std::shared_ptr<AppLoginObject> AppLoginObject::shared() {
    static const auto coordinator = std::make_shared<AppLoginObject>(KQRDSRequestProxy::shareProxy());
    return coordinator;
}

// Members initialise in declaration order, so m_vezChooseSiteObj already exists when
// VEZLoginObject::create receives it.
AppLoginObject::AppLoginObject(std::shared_ptr<KQRDSRequestProxy> proxy)
    : m_vezChooseSiteObj(VEZChooseSite::create()),
      m_vezLoginObj(VEZLoginObject::create(std::move(proxy), m_vezChooseSiteObj)) {}

void AppLoginObject::installOn(VEZProxy& legacyProxy) const {
    legacyProxy.setLoginObj(m_vezLoginObj);
}

}  // namespace kq
