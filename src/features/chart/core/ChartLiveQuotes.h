#pragma once

#include "marketdata/port/KQSubscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kq {

class BarsPort;
class QuotesPort;
struct QuoteUpdate;

// What makes a chart follow the market: the routed pushes that carry a security's volume, one for each
// trade, and the answer to the chart's own request for the day's ticks. The chart is told of a trade when
// the volume moves, never by looking on a timer, so a chart of a security that does not trade is never woken.
class ChartLiveQuotes {
public:
    using TradeHandler = std::function<void()>;

    // Follows `code` until stop() or the next follow(); the first volume heard only sets the mark. The
    // answer to a today's-ticks request for the code tells of trades too: it brings the ticks the chart
    // missed. So does a reply of one of `replyKinds` that names the code (the history a chart asked for):
    // the cache holds it when it is heard.
    void follow(const std::shared_ptr<QuotesPort>& manager, const std::string& code, TradeHandler onTrade,
                const std::vector<int16_t>& replyKinds = {});
    // Asks the server for the day's ticks of `code` that the cache does not hold yet (all of them on the
    // first ask): a chart opened after the open draws the minutes before its first push from them.
    static void askForMissingTicks(const std::shared_ptr<BarsPort>& manager, const std::string& code,
                                   std::weak_ptr<void> sender);
    void stop();
    bool isFollowing() const { return m_following; }
    // The routed pushes heard since the last follow(), for the chart's wake-up count.
    uint64_t updatesHeard() const { return m_updates; }

private:
    void hear(const QuoteUpdate& update);

    KQSubscription m_subscription;
    TradeHandler m_onTrade;
    double m_lastShares = -1;
    uint64_t m_updates = 0;
    bool m_following = false;
};

}  // namespace kq
