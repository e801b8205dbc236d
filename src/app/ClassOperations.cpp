#include "app/ClassOperations.h"

#include "platform/Immortal.h"
#include "trade/link/TradeInstancetype.h"

namespace kq::shell {

// Trade

kq::TradeInstancetype& TradeInstancetype::shareProxy() {
    // Sessions clean up on other threads until the very end: the registry outlives them all.
    static kq::TradeInstancetype& registry = makeImmortal<kq::TradeInstancetype>();
    return registry;
}

}  // namespace kq::shell
