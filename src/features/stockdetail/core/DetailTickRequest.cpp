/*
 * Builds and sends the request for a security's ticks of today, describing the ticks already held
 * so that only the rest need be fetched.
 */
#include "features/stockdetail/core/DetailTickRequest.h"

#include "marketdata/messages/history/VEZItemTodayTradeTicksExtRequest.h"
#include "marketdata/port/QuotesPort.h"

namespace kq {

void requestMissingTicks(QuotesPort& port, const std::string& code, const CStock::TickList& held,
                         std::weak_ptr<void> sender) {
    auto request = std::make_shared<VEZItemTodayTradeTicksExtRequest>();
    request->setItemCode(code);
    // Both end ticks must be non-null as well; otherwise the range fields stay unset and the
    // request reads as if nothing were held.
    if (!held.empty() && held.front() && held.back()) {
        request->setFirstTick(held.front());
        request->setLastTick(held.back());
        request->setTickCount(static_cast<int32_t>(held.size()));
    }
    port.send(std::move(request), code, std::move(sender));
}

}  // namespace kq
