#pragma once

#include <memory>

namespace kq {

class KQRDSRequestProxy;
class VEZChooseSite;
class VEZLoginObject;

// The log-in coordinator: the site chooser and the market-data log-in object that logs in over the request
// proxy's connection, made together and kept for the owner's life. The HTTP account log-in sits above the
// market-data layers and is held by the HTTP side.
class AppLoginObject {
public:
    // The process-wide coordinator over the shared request proxy, made on first call.
    static std::shared_ptr<AppLoginObject> shared();
    // One of its own over `proxy` (tests, tools).
    explicit AppLoginObject(std::shared_ptr<KQRDSRequestProxy> proxy);
    AppLoginObject(const AppLoginObject&) = delete;
    AppLoginObject& operator=(const AppLoginObject&) = delete;

    const std::shared_ptr<VEZLoginObject>& vezLoginObj() const { return m_vezLoginObj; }
    const std::shared_ptr<VEZChooseSite>& vezChooseSiteObj() const { return m_vezChooseSiteObj; }

private:
    // The chooser first: the log-in object reads its lists.
    const std::shared_ptr<VEZChooseSite> m_vezChooseSiteObj;
    const std::shared_ptr<VEZLoginObject> m_vezLoginObj;
};

}  // namespace kq
