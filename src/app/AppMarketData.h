#pragma once

#include <functional>
#include <memory>

namespace kq {

class KQRDSDataManager;
class VEZDataManager;

// What the shell's files take of market data from the owner that made it (AppServices): the service, whose
// port the screens hold and whose own operations (the start-up files, the cache's grey-market records, the
// links' stop) only the shell uses, and the older facade, made when a board first asks for it.
struct AppMarketData {
    std::shared_ptr<KQRDSDataManager> service;
    std::function<std::shared_ptr<VEZDataManager>()> olderFacade;
};

}  // namespace kq
