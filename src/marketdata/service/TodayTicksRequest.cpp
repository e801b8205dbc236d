/*
 * Builds one request for the day's ticks from what the manager's cache holds and sends it under
 * the code for the given sender.
 */
#include "marketdata/service/TodayTicksRequest.h"

#include "marketdata/messages/history/VEZItemTodayTradeTicksExtRequest.h"
#include "marketdata/service/KQCacheProtocol.h"
#include "marketdata/service/KQRDSDataManager.h"

namespace kq {

void requestMissingTodayTicks(const std::shared_ptr<KQRDSDataManager>& manager, const std::string& code,
                              std::weak_ptr<void> sender) {
    if (!manager || code.empty()) {
        return;
    }
    auto request = std::make_shared<VEZItemTodayTradeTicksExtRequest>();
    request->setItemCode(code);
    const auto cache = manager->cache();
    const auto held = cache ? cache->itemTradeTickOfStockCode(code) : std::nullopt;
    // First tick, last tick and count are set together or not at all. Without a cache, a list or a
    // tick at either end, the request carries none of them.
    if (held && !held->empty() && held->front() && held->back()) {
        request->setFirstTick(held->front());
        request->setLastTick(held->back());
        request->setTickCount(static_cast<int32_t>(held->size()));
    }
    manager->sendRequest(std::move(request), code, std::move(sender));
}

}  // namespace kq
