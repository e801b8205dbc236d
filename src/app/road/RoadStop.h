#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string_view>

namespace kq {
class KQRDSDataManager;
class KQRDSRequestProxy;
class TradeInstancetype;
class VEZProxy;
}

namespace kq::road {

// The market data's links, as the shell's owner made them: the service, its request proxy and the older
// link's proxy.
struct MarketLinks {
    std::shared_ptr<KQRDSDataManager> service;
    std::shared_ptr<KQRDSRequestProxy> requestProxy;
    std::shared_ptr<VEZProxy> legacyProxy;
};

// Each step ends what the next one may still wait on: a trade session's request holds a pool thread until its
// link ends, a link's reader posts to the pools, and queued work may wait for a timer. Call them in this
// order, after the screens have gone and before logging stops.

// The market-data links of `links`, the service and the proxies the shell's owner holds, their threads
// joined. The service itself is never destroyed: it stays, with no link, for whatever still holds it.
void stopMarketLinks(const MarketLinks& links);

// Every broker's session in `sessions`: its link ends whoever still holds the session, and the registry
// forgets it.
void stopTradeSessions(TradeInstancetype& sessions);

// The names stopConnections() reports its steps by, in its order.
inline constexpr std::string_view kStopLinks = "stop links";
inline constexpr std::string_view kStopTradeSessions = "stop tradeSessions";

// The terminal's connections in the order of its tear-down: the market data's links (those of `links`),
// then every broker's session of `sessions`, the registry the shell's owner made. The one place that order is
// written: the shell's tear-down and its owner's stop both come here. `step` hears each step's name before it
// runs.
void stopConnections(const MarketLinks& links, TradeInstancetype& sessions,
                     const std::function<void(std::string_view)>& step = {});

// The bound of the pools' drain at the quit, a name look-up the resolver never answers in flight.
inline constexpr std::chrono::milliseconds kPoolsStopBound{2000};

// The HTTP client's transfers stopped, the pools drained and their workers joined, the timer thread ended,
// and what the last timers posted run in a second drain; reaped threads joined. False when the pools still
// held work after `bound`: that work, and the timers, are then left to run to the process's end.
bool stopPoolsAndTimers(std::chrono::milliseconds bound = kPoolsStopBound);

}  // namespace kq::road
