#pragma once

#include <functional>
#include <memory>

namespace kq {

class KQRDSDataManager;
class KQRDSRequestProxy;
class VEZDataManager;
class VEZProxy;

// What the shell's files take of market data from the owner that made it (AppServices): the service, whose
// port the screens hold and whose own operations (the start-up files, the cache's grey-market records, the
// links' stop) only the shell uses, the older facade, made when a board first asks for it, and the request
// proxy whose link the log-in, the status bar and the developer console steer, and the older link's proxy,
// whose link the stop ends with the others.
struct AppMarketData {
    std::shared_ptr<KQRDSDataManager> service;
    std::function<std::shared_ptr<VEZDataManager>()> olderFacade;
    std::shared_ptr<KQRDSRequestProxy> requestProxy;
    std::shared_ptr<VEZProxy> legacyProxy;
};

}  // namespace kq
