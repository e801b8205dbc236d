#pragma once

#include "features/chart/core/ChartLiveQuotes.h"
#include "features/chart/core/KQTickThrottle.h"

#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kq {

class QuotesPort;

// A live chart's following of the market: the trades of its security heard, and its read run at most once
// per tick-throttle interval. A trade inside the interval defers one read to its end, however many follow,
// so the last of a burst is never left unread and a burst never costs two reads.
class ThrottledMarketFollower {
public:
    using ReadHandler = std::function<void()>;

    ThrottledMarketFollower();
    ThrottledMarketFollower(const ThrottledMarketFollower&) = delete;
    ThrottledMarketFollower& operator=(const ThrottledMarketFollower&) = delete;

    // Follows `code` (and the replies of `replyKinds` naming it) until stop() or the next follow(); `onRead`
    // runs for a trade heard, at once or when the throttle's deferral comes due.
    void follow(const std::shared_ptr<QuotesPort>& manager, const std::string& code,
                const std::vector<int16_t>& replyKinds, ReadHandler onRead);
    // Follows nothing, and a deferred read is dropped.
    void stop();
    // Forgets the last read and drops a deferred one; the following goes on (another security).
    void resetThrottle();
    // A trade was heard: the read now, deferred, or already due.
    void hear();
    // The deferred read, if one is due (the timer's end).
    void fireDeferred();
    // Runs at every trade heard, before the throttle decides.
    void setOnHeard(std::function<void()> onHeard) { m_onHeard = std::move(onHeard); }

    bool isFollowing() const { return m_live.isFollowing(); }
    const ChartLiveQuotes& liveQuotes() const { return m_live; }
    // Seconds on the steady clock the throttle reads; the screens' clock unless set.
    void setClock(std::function<double()> clock) { m_clock = std::move(clock); }
    double now() const;

private:
    void read();

    ReadHandler m_onRead;
    std::function<void()> m_onHeard;
    std::function<double()> m_clock;
    KQTickThrottle m_throttle;
    QTimer m_deferred;
    // Last, so that it is gone before the handlers its pushes reach.
    ChartLiveQuotes m_live;
};

}  // namespace kq
