#pragma once

#include "features/chart/core/ChartLiveQuotes.h"
#include "features/chart/core/ChartSeries.h"
#include "features/chart/core/KlineItemPeriod.h"
#include "features/chart/core/KlineTrendDic.h"
#include "features/chart/ui/FullChartViewController.h"
#include "features/chart/ui/KlineView.h"
#include "features/chart/ui/ThrottledMarketFollower.h"
#include "marketdata/model/records/DayBarDiao.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class BarsPort;
class QuoteReport;
struct QuoteSnapshot;
class MarketDataPort;

// The bar chart of one security: loads its day bars (the stored day file, fetched from the market-data
// server's data root first, then adjusted and grouped into weeks, months or years by the history engine) or
// its minute bars from the cache, shows them as candles with the user's overlay and sub-charts, and follows
// the market: while on screen, the day chart takes today's bar from the quote and the minute chart reads its
// bars again when a trade of the security is heard (at most once per tick-throttle interval, the last of a
// burst never left unread), the minute chart also when the minute history it asked for comes in. A still
// market costs no read. A host that hands the trades in itself (refresh) turns the chart's own following off.
class ChartViewController : public FullChartViewController {
    Q_OBJECT

public:
    // Reads through `manager`; made without one it throws std::invalid_argument.
    explicit ChartViewController(std::shared_ptr<MarketDataPort> manager, ViewController* parentVC = nullptr);
    ~ChartViewController() override;

    // Shows `code` (with its market letter): a fresh item, the bars loaded off the main thread.
    void setStock(const std::string& code);
    const std::string& stockCode() const { return m_stockCode; }
    // Which bars: a history type (day, week, month, year), or minute bars of `minutes` per bar when it is
    // above 0. Takes effect with the next setStock or reload.
    void setChartKind(int64_t chartingType, int32_t minutes = 0);
    int64_t chartingType() const { return m_chartingType; }
    int32_t minutes() const { return m_minutes; }
    // The current stock again, as after setStock (a new kind, adjustment or indicator choice).
    void reload();
    // New live data: today's bar from the quote on the day chart, the minute bars read again on a minute
    // chart; the other kinds do not follow the market. Before the bars are loaded it waits for them.
    void refresh();

    const std::shared_ptr<KlineItemKline>& item() const { return m_item; }
    // The day bars as loaded; a fresh load shows the newest.
    void setDayBars(const std::vector<DayBarDiao>& bars);
    // Today's bar from a live quote: the last bar replaced on the same date, appended on a later one.
    // False when the quote has no trading day or price yet, or changes nothing.
    bool applyQuote(const QuoteSnapshot& quote);
    // The same from a quote report (its values taken as one snapshot).
    bool applyQuote(const QuoteReport& report);
    // The trading signals of `code`, marked on its day chart from now on (the current item too).
    void setTrendDic(const std::string& code, std::shared_ptr<const KlineTrendDic> dic);
    // Whether the chart follows the market now: only a kind that follows it, while it is on screen.
    bool isReadingLive() const { return m_follower.isFollowing(); }
    // Off: the host hears the trades and calls refresh(); the chart follows nothing itself.
    void setFollowsMarket(bool follows);
    const ChartLiveQuotes& liveQuotes() const { return m_follower.liveQuotes(); }
    // How many reads of the bars or of the quote for today's bar were made; tests count them.
    int cacheReads() const { return m_cacheReads; }
    // Seconds on the steady clock the throttle reads; the screens' clock unless set.
    void setClock(std::function<double()> clock) { m_follower.setClock(std::move(clock)); }

    // The stored day bars of `code`, adjusted as `flag` asks; empty when there are none. Blocks while the
    // file is fetched from `manager` (not on the main thread).
    static std::vector<DayBarDiao> loadDayBars(const std::string& code, int16_t flag,
                                               const std::shared_ptr<MarketDataPort>& manager,
                                               int64_t chartingType = 1);
    // `price` as `code` traded on `date`, adjusted as `flag` asks with the events of `manager` the way a
    // series ending on `lastDate` is: what a bar of that price on that day shows on an adjusted chart.
    static double adjustedPrice(const std::string& code, int16_t flag, int32_t date, double price,
                                int32_t lastDate, const std::shared_ptr<BarsPort>& manager);
    // The minute bars the cache holds for `code`; with a `sender` the cache also asks the server for the
    // minute history it lacks.
    static std::vector<DayBarDiao> loadMinuteBars(const std::string& code, int32_t minutes, int16_t flag,
                                                  const std::shared_ptr<BarsPort>& manager,
                                                  const void* sender = nullptr);

signals:
    // The bars of the current stock arrived (0 when none are stored).
    void dayBarsLoaded(int count);

protected:
    void viewDidAppear() override;
    void viewDidDisappear() override;

private:
    void followLiveQuote();
    // The day and minute kinds follow the market; the others do not.
    bool isLiveKind() const;
    void startLive();
    void stopLive();
    // Today's bar from the quote with the adjustment of the bars loaded.
    DayBarDiao adjusted(const DayBarDiao& today) const;
    std::shared_ptr<KlineItemKline> makeItem(const std::string& code) const;
    void load(bool update);

    std::shared_ptr<MarketDataPort> m_manager;
    std::string m_stockCode;
    std::shared_ptr<KlineItemKline> m_item;
    int64_t m_chartingType = 1;
    int32_t m_minutes = 0;
    uint64_t m_loadGeneration = 0;
    int16_t m_flag = 0;  // the adjustment of the last load
    bool m_loaded = false;         // the first load of the current stock returned
    bool m_refreshOnLoad = false;  // live data came before it did
    bool m_followsMarket = true;
    int m_cacheReads = 0;
    // A trade of the security or its minute history heard (the cache holds it): a throttled refresh.
    ThrottledMarketFollower m_follower;
    std::optional<DayBarDiao> m_lastLiveBar;
    std::string m_trendCode;
    std::shared_ptr<const KlineTrendDic> m_trendDic;
};

}  // namespace kq
