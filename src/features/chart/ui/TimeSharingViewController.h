#pragma once

#include "features/chart/core/ChartLiveQuotes.h"
#include "features/chart/core/KlineItemFS.h"
#include "features/chart/ui/FullChartViewController.h"
#include "features/chart/ui/KlineView.h"
#include "features/chart/ui/ThrottledMarketFollower.h"
#include "marketdata/model/records/DayBarDiao.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class AppUser;
class MarketDataPort;

// Today's time-sharing chart of one security: its sessions, previous close and minute points from the data
// manager, shown with the user's scale setting and the volume pane. While on screen it follows the market:
// it reads the day again when a trade of the security is heard (at most once per tick-throttle interval, the
// last of a burst never left unread), and several days also when the minute history asked for comes in, so
// a still market costs no read. A host that hands the trades in itself (refresh) turns the chart's own
// following off. A read that brings what is shown already redraws nothing.
class TimeSharingViewController : public FullChartViewController {
    Q_OBJECT

public:
    // The marker moves onto the last point this long after new minutes; it pulses while the market is open
    // within this many seconds.
    static constexpr double kScaleViewDelay = 0.1;
    static constexpr float kMarketOpenTolerance = 60;

    // What one read brings: the sessions (HHmmss), the previous close and the minutes so far.
    struct Day {
        std::vector<VQMinutesTime> sessions;
        float prevClose = 0;
        std::vector<DayBarDiao> minutes;
        // Several days: each day's minutes, and the sessions of each date.
        std::vector<std::vector<DayBarDiao>> days;
        std::map<int32_t, std::vector<VQMinutesTime>> sessionsOfDate;
    };
    static constexpr int kMaxDays = 8;

    // Reads through `manager`; made without one it throws std::invalid_argument. A US stock's day is
    // withheld by the terms of `user`, which outlives the chart.
    TimeSharingViewController(std::shared_ptr<MarketDataPort> manager, const AppUser& user,
                              ViewController* parentVC = nullptr);
    ~TimeSharingViewController() override;

    // 1: today's chart; 2 to 8: that many days side by side (from the next setStock on).
    void setDayCount(int days) { m_dayCount = std::clamp(days, 1, kMaxDays); }
    int dayCount() const { return m_dayCount; }
    // Shows `code` (with its market letter): a fresh item, the day read off the main thread.
    void setStock(const std::string& code);
    const std::string& stockCode() const { return m_stockCode; }
    // Reads the day again now (live ticks arrived).
    void refresh() { readLater(); }

    const std::shared_ptr<KlineItemFS>& item() const { return m_item; }
    // Hands a read day to the item and redraws; the minutes are copied, so the cache keeps its own.
    void applyDay(const Day& day);
    // Puts a read day into `item` (one day or several, by the item's kind); true for a one-day item, whose
    // price marker the caller then places.
    static bool putDay(KlineItemFS& item, const Day& day);
    // Whether the chart follows the market: a stock is shown and the chart is on screen.
    bool isReadingLive() const { return m_follower.isFollowing(); }
    // Off: the host hears the trades and calls refresh(); the chart follows nothing itself.
    void setFollowsMarket(bool follows);
    // On: the chart stands alone and opens its day itself at every setStock, asking the server for the day's
    // ticks the cache lacks (all of them for a day it does not hold), as the full chart screen asks for the
    // charts under it. A chart set again after a log-in to a server that started again so shows that
    // server's day from its first minute.
    void setOpensItsDay(bool opens) { m_opensItsDay = opens; }
    // On: the chart stands alone (not under the full chart screen, which signs it itself) and shows the
    // grey-market sign on the security's grey-market day, at every setStock.
    void setShowsGreyMarketSign(bool shows) { m_showsGreyMarketSign = shows; }
    const ChartLiveQuotes& liveQuotes() const { return m_follower.liveQuotes(); }
    // Handed to every one-day item: told the hover x at each drawing of the hover read-out.
    void setDrawMouseInsideAtX(std::function<void(double)> handler);
    // How many reads of the day were started; tests count them.
    int cacheReads() const { return m_cacheReads; }
    // Whether a read is out (one heard of meanwhile follows it).
    bool isReading() const { return m_reading; }
    // Seconds on the steady clock the throttle reads; the screens' clock unless set.
    void setClock(std::function<double()> clock) { m_follower.setClock(std::move(clock)); }

    // The day of `code` as the data manager holds it now (not on the main thread: it may work out the minutes
    // from the tick pool).
    // With a `sender`, several days may ask the server for the minute history the cache lacks.
    static Day readDay(const std::string& code, int dayCount, const std::shared_ptr<MarketDataPort>& manager,
                       const void* sender = nullptr);

signals:
    // A read of the current stock arrived with this many minutes.
    void dayLoaded(int minutes);

protected:
    void viewDidAppear() override;
    void viewDidDisappear() override;

private:
    void readLater(bool first = false);
    void startLive();
    void stopLive();
    std::shared_ptr<KlineItemFS> makeItem(const std::string& code) const;

    std::shared_ptr<MarketDataPort> m_manager;
    const AppUser& m_user;
    std::string m_stockCode;
    std::shared_ptr<KlineItemFS> m_item;
    int m_dayCount = 1;
    bool m_showsGreyMarketSign = false;
    bool m_opensItsDay = false;
    // The sender the data manager counts this chart's requests for the day's ticks by.
    std::shared_ptr<int> m_daySender = std::make_shared<int>(0);
    std::function<void(double)> m_drawMouseInsideAtX;
    uint64_t m_loadGeneration = 0;
    bool m_reading = false;
    // A trade heard during a read: read once more when it returns.
    bool m_readAgain = false;
    int m_cacheReads = 0;
    bool m_followsMarket = true;
    // A trade of the security heard (the cache holds it): a throttled read.
    ThrottledMarketFollower m_follower;
    // The day last handed to the item, to tell a read that changes nothing.
    std::optional<Day> m_shownDay;
};

}  // namespace kq
