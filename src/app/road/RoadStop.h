#pragma once

namespace kq::road {

// Each step ends what the next one may still wait on: a trade session's request holds a pool thread until its
// link ends, a link's reader posts to the pools, and queued work may wait for a timer. Call them in this
// order, after the screens have gone and before logging stops.

// Every broker's session: its link ends whoever still holds the session, and the registry forgets it.
void stopTradeSessions();

// The market-data links of the process-wide service, their threads joined. The service itself is never
// destroyed: it stays, with no link, for whatever still holds it.
void stopMarketLinks();

// The pools drained and their workers joined, the timer thread ended, and what the last timers posted run
// in a second drain; reaped threads joined.
void stopPoolsAndTimers();

}  // namespace kq::road
