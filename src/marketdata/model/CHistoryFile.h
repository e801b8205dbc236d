#pragma once

#include "marketdata/model/BarSeries.h"
#include "marketdata/model/TimeSharingSeries.h"
#include "marketdata/model/TradingSessions.h"
#include "marketdata/model/VQMoneyFlowOL.h"
#include "marketdata/model/records/DayBarDiao.h"
#include "marketdata/model/records/VQMinutesTime.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class CStock;
class HistoryServices;
class ItemTradeTick;
class THongKongPowerClass;
class VEZItemHisDataDayResponse;
class VEZItemHisDataMinuteResponse;
class VQPowerDataClass;

// The history engine: turns stored and received bar history plus the live quote and ticks of one security
// into the series the charts draw. Day, week, month and year bars; today's minute slots, time-sharing and
// money flow from the tick pool; N-minute bars and multi-day time-sharing; forward and backward ex-rights
// adjustment. It caches the history of one security at a time, the current stock.
//
// Bars are values in contiguous arrays. Adjustment and aggregation work on copies: the cached bars never
// change once cached.
//
// Threads: chart requests come from the main queue, history replies replace the caches on the receive
// queues. Each cache is an immutable snapshot: a replacement swaps the pointer under a small lock, and a
// reader works on the snapshot it took, so a replacement never changes bars under a reader. The lock guards
// only the current stock and the three pointers and is never held while calling out.
class CHistoryFile {
public:
    using Bars = std::vector<DayBarDiao>;
    using BarsSnapshot = std::shared_ptr<const Bars>;
    using SessionList = std::vector<VQMinutesTime>;
    using TickList = std::vector<std::shared_ptr<ItemTradeTick>>;
    using PowerList = std::vector<std::shared_ptr<VQPowerDataClass>>;
    using HKPowerList = std::vector<std::shared_ptr<THongKongPowerClass>>;
    using MoneyFlowSeries = std::vector<VQMoneyFlowOL>;

    // Period type of a day chart.
    static constexpr int64_t kTypeDay = 1;
    static constexpr int64_t kTypeWeek = 2;
    static constexpr int64_t kTypeMonth = 3;
    static constexpr int64_t kTypeYear = 4;
    // Adjustment flag; the charts title them "不复权", "前复权", "后复权".
    static constexpr int16_t kFlagNone = 0;
    static constexpr int16_t kFlagForward = 1;
    static constexpr int16_t kFlagBackward = 2;

    static constexpr size_t kCacheCapacity = 128;
    static constexpr size_t kSlotCapacity = 512;
    // Every adjusted price that would fall below 0.
    static constexpr float kPriceFloor = 0.001f;

    explicit CHistoryFile(std::shared_ptr<HistoryServices> services = nullptr);
    CHistoryFile(const CHistoryFile&) = delete;
    CHistoryFile& operator=(const CHistoryFile&) = delete;

    // --- The one engine of the process

    // Arms the stocks to make the shared engine with `services` when the first stock is constructed, and the
    // market group to clean it when it drops its markets.
    static void install(std::shared_ptr<HistoryServices> services);
    // The shared engine; null until the first stock after install() has been made.
    static std::shared_ptr<CHistoryFile> shared();

    const TradingSessions& sessions() const { return m_sessions; }

    // --- Current stock and caches

    // Makes `stock` current; another stock than the held one (or none held any more) empties the caches.
    void setCurrentStock(const std::shared_ptr<CStock>& stock);
    std::shared_ptr<CStock> currentStock() const;
    // The caches: day bars, 1-minute and 15-minute history bars of the current stock, oldest first.
    BarsSnapshot days() const;
    void setDays(Bars days);
    BarsSnapshot minutes() const;
    void setMinutes(Bars minutes);
    BarsSnapshot minutes15() const;
    void setMinutes15(Bars minutes15);
    void clearBuffer();
    // The same; the market group calls it when it drops all market data.
    void clean();

    // --- The stock's history questions: each makes the stock current and then asks. Chart requests, main
    // queue only: two of them must not interleave, and the main queue runs one at a time.

    std::optional<BarSeries> getDaysDataWithType(const std::shared_ptr<CStock>& stock, int64_t type,
                                                 int16_t flag, const void* sender);
    std::optional<Bars> getMinutesDataWithPeriod(const std::shared_ptr<CStock>& stock, int32_t period,
                                                 int16_t flag, const void* sender);
    std::optional<std::vector<Bars>> getMultipleFSDataWithPeriod(const std::shared_ptr<CStock>& stock,
                                                                 int32_t days, const void* sender);
    // Unadjusted day bars of `stock` for a reader beside the chart, which must not take the chart's stock
    // away: the current stock's as getDaysDataWithType gives them; another's from its store (a sender asks
    // the server for the days the store lacks), with today's bar. The current stock and the caches stay.
    std::optional<BarSeries> getDaysDataBesideCurrent(const std::shared_ptr<CStock>& stock,
                                                      const void* sender);
    // Today's time-sharing series and money flow; they touch no cache.
    std::optional<Bars> getMinutesData(CStock& stock) const { return createFSData(stock); }
    std::optional<MoneyFlowSeries> getMoneyFlowOL(CStock& stock) const {
        return getTodayMinutesMoneyFlowData(stock);
    }

    // --- Day, week, month and year bars

    std::optional<BarSeries> getChartingDataWithType(int64_t type, const void* sender) {
        return getChartingDataWithType(type, kFlagNone, sender);
    }
    // Bars of the period `type` for the current stock, with today's bar; nothing for a week, month or year
    // chart without bars. An unadjusted day chart shares the cached bars.
    std::optional<BarSeries> getChartingDataWithType(int64_t type, int16_t flag, const void* sender);
    Bars loadHistoryDaysFromLocalFileWithStockCode(const std::string& code, const void* sender);
    // A reply for the current stock with bars replaces the day cache; any other leaves it.
    void onReceiveVEZItemHisDataDayResponse(const VEZItemHisDataDayResponse& reply);
    std::optional<BarSeries> getReturnHistoryDataWithType(int64_t type, int16_t flag, CStock& stock) const;
    // Whether today's bar follows the history ending with `lastDay` (null: no history).
    static bool isAddToday(const DayBarDiao* today, const DayBarDiao* lastDay, CStock& stock);
    static std::optional<Bars> makeHistoryDataWithType(int64_t type, int16_t flag, Bars days, CStock& stock);
    // Adjusted with the stock's records and aggregated; the form the chart paths use, with the adjustment
    // records given.
    static std::optional<Bars> makeHistoryDataWithType(int64_t type, int16_t flag, Bars days, bool hongKong,
                                                       const PowerList& powerData,
                                                       const HKPowerList& hkPowerData);
    // 0 when the two yyyymmdd dates (period bar, next day) fall in the same period.
    static int64_t compareWeek(int32_t date, int32_t newDate);
    static int64_t compareMonth(int32_t date, int32_t newDate);
    static int64_t compareYear(int32_t date, int32_t newDate);
    // Whether two yyyymmdd dates fall in the same week (`type` kTypeWeek), month or year.
    static bool samePeriod(int64_t type, int32_t date, int32_t newDate);
    // Day bars rolled up into bars of the period `type`.
    static Bars rollUp(std::span<const DayBarDiao> days, int64_t type);
    // `day` joins the period bar `open`.
    static void joinDay(DayBarDiao& open, const DayBarDiao& day);
    // Copies carry date, time, prices, share volume and turnover; no average price.
    static DayBarDiao copyDayBarDiao(const DayBarDiao& bar);
    static Bars copyDayBarDiaos(std::span<const DayBarDiao> bars);

    // --- Minute slots and time-sharing

    // Empty 1-bar-per-N-minutes slots over `openTimeArr` (seconds), up to `limitTime` seconds (negative: no
    // limit); nothing for N ≤ 0 or no slot.
    static std::optional<Bars> createMinuteXBars(int32_t n, const SessionList& openTimeArr, int32_t limitTime,
                                                 int32_t date);
    // Today's slots of the stock up to the later of `limitTime` and the market clock.
    std::optional<Bars> createMinuteXBars(int32_t n, int32_t limitTime, CStock& stock) const;
    // `time` (seconds) snapped into trading time.
    static int32_t fixTime2TradeTime(int32_t time, const SessionList& openTimeTotalArr);
    // Today's 1-minute bars from the tick pools; `isFS` for the time-sharing chart.
    std::optional<Bars> createTodayMinuteArrayData(CStock& stock, bool isFS) const;
    std::optional<Bars> createFSData(CStock& stock) const;
    // The same series, to be kept up to date with each new tick and clock move; nothing before the first
    // trade (the flat line of createFSData() is then the series), while only a few held-back ticks are in
    // the pools, or without minutes.
    std::optional<TimeSharingSeries> createTimeSharingSeries(CStock& stock) const;
    // Fills minutes without trades from `prevClose` (> 0) and computes the price, average and volume line.
    static Bars calculateAvgPriceWithDatas(Bars bars, std::string_view stockType, float prevClose);
    // A past day's time-sharing series from its stored ticks. Touches no cache: runs on any queue.
    std::optional<Bars> createFSDataWithHisOLTick(const TickList& ticks, const std::string& itemCode,
                                                  int32_t date, float prevClose) const;

    // --- Ex-rights adjustment, in place. Prices in single precision as the records are defined; a result
    // that is not a finite number leaves the value as it was. Bars only: a tick's prices are not its own.

    static void CheckKTHHistoryPowerRecord(DayBarDiao& bar, const VQPowerDataClass& power);
    static void CheckKTHHistoryPowerRecordBackward(DayBarDiao& bar, const VQPowerDataClass& power);
    static void checkHistoryPowerRecord(DayBarDiao& bar, const THongKongPowerClass& power);
    static void checkHistoryPowerRecordBackward(DayBarDiao& bar, const THongKongPowerClass& power);
    static void CheckKTHHistoryPowerWithMinutesData(Bars& bars, int16_t flag, const PowerList& powerData);
    static void CheckHistoryPowerWithMinutesData(Bars& bars, int16_t flag, const HKPowerList& hkPowerData);
    static std::optional<std::vector<size_t>> getKTHMinutesPowerIndexWithMinutesData(
        const Bars& bars, const PowerList& powerData);
    static std::optional<std::vector<size_t>> getMinutesPowerIndexWithMinutesData(
        const Bars& bars, const HKPowerList& hkPowerData);
    static void checkKTHMinutesPowerWithMinutesData(Bars& bars, int16_t flag, const PowerList& powerData);
    static void checkMinutesPowerWithMinutesData(Bars& bars, int16_t flag, const HKPowerList& hkPowerData);
    // The same with the stock's records.
    static void CheckKTHHistoryPowerWithMinutesData(Bars& bars, int16_t flag, const CStock& stock);
    static void CheckHistoryPowerWithMinutesData(Bars& bars, int16_t flag, const CStock& stock);
    static void checkKTHMinutesPowerWithMinutesData(Bars& bars, int16_t flag, const CStock& stock);
    static void checkMinutesPowerWithMinutesData(Bars& bars, int16_t flag, const CStock& stock);

    // --- Intraday money flow

    // Size level 0 (small) to 3 (super-large) of a trade.
    static size_t moneyFlowLevel(float price, float turnover);
    std::optional<MoneyFlowSeries> createTodayMinutesMoneyFlowData(CStock& stock) const;
    // As above, an empty series answered as nothing.
    std::optional<MoneyFlowSeries> getTodayMinutesMoneyFlowData(CStock& stock) const;

    // --- N-minute bars and multi-day time-sharing

    std::optional<Bars> getChartingDataMinutesWithPeriod(int32_t period, const void* sender) {
        return getChartingDataMinutesWithPeriod(period, kFlagNone, sender);
    }
    std::optional<Bars> getChartingDataMinutesWithPeriod(int32_t period, int16_t flag, const void* sender);
    Bars loadHistoryMinutesFromLocalFileWithStockCode(const std::string& code, const void* sender,
                                                      int32_t periodArg);
    // A reply for the current stock with bars replaces the cache of its period (1 or 15).
    void onReceiveVEZItemHisDataMinuteResponse(const VEZItemHisDataMinuteResponse& reply);
    std::optional<Bars> createHistoryMinuteArrayDataWithPeriod(int32_t period, CStock& stock) const;
    Bars makePeriodDataWithMinutesData(std::span<const DayBarDiao> bars, int32_t period, CStock& stock) const;
    std::optional<Bars> createTodayMinuteArrayDataWithPeriod(int32_t period, CStock& stock) const;
    std::optional<Bars> getReturnHistoryDataMinutesWithPeriod(int32_t period, int16_t flag,
                                                              CStock& stock) const;
    std::optional<std::vector<Bars>> getMultipleFSDataWithPeriod(int32_t days, const void* sender);
    static std::optional<std::vector<Bars>> combineMultipleFSData(std::span<const DayBarDiao> bars,
                                                                  int32_t days, std::string_view stockType);
    // Whether the minute at `time` starts a new N-minute bar after one opened at `start` (both seconds), with
    // `step` = N × 60 seconds.
    static bool isNewPeriodBar(int32_t start, int32_t time, const SessionList& sessions, int32_t step);

private:
    // A tick as the charts use it: copied out of the pools under the stock lock.
    struct ChartTick {
        int32_t seconds = 0;
        float price = 0;
        double shares = 0;
        double turnover = 0;
        int16_t inOutFlag = 0;
        bool charted = false;  // of a type the charts count
    };
    // Today's ticks of the stock in pool order, with what the builders need of the whole pools.
    struct TickSnapshot {
        std::vector<ChartTick> ticks;
        size_t poolCount = 0;
        size_t tempPoolCount = 0;
        float firstPrice = 0;  // of the first tick of any type
        int32_t lastTime = 0;  // HHmmss of the last tick of any type
    };
    static TickSnapshot snapshotTicks(CStock& stock);
    static TickSnapshot snapshotTicks(const TickList& ticks);
    // Pours the ticks into the slots; answers the final slot position. `today` keeps ticks after the last
    // close in the last slot.
    static size_t pourTicks(Bars& slots, std::span<const ChartTick> ticks, const SessionList& sessions,
                            bool today);
    static bool isTrimmedIndex(std::string_view code);
    static void trimIndexMinutes(Bars& slots, size_t position, std::string_view code);
    static void normaliseMinuteTimes(Bars& bars);
    // Groups minute bars into N-minute bars; `dated` also breaks at a change of date.
    Bars groupMinutes(std::span<const DayBarDiao> bars, int32_t period, CStock& stock, bool dated) const;
    static void adjust(Bars& bars, int16_t flag, bool hongKong, const PowerList& powerData,
                       const HKPowerList& hkPowerData);
    bool isDarkPoolToday(CStock& stock) const;

    // Adjusted and rolled-up history, kept so that a new tick only redoes today's bar: the period bars of
    // the cached history, the last one apart (today's bar may still join it). Valid for the snapshot, the
    // adjustment records and today's date it was made from: forward adjustment depends on the date of the
    // series' last bar, so today's date is part of what it was made for.
    struct RolledHistory {
        BarsSnapshot source;
        int64_t type = 0;
        int16_t flag = 0;
        int32_t todayDate = 0;  // 0: made without today's bar
        PowerList powerData;
        HKPowerList hkPowerData;
        BarsSnapshot head;
        std::optional<DayBarDiao> last;
    };
    std::shared_ptr<const RolledHistory> rolledHistory(const BarsSnapshot& cached, int64_t type, int16_t flag,
                                                       const DayBarDiao* today, CStock& stock) const;
    // Grouped and adjusted N-minute history, kept for the same reason.
    struct GroupedMinutes {
        BarsSnapshot oneMinute;
        BarsSnapshot quarterHour;
        int32_t period = 0;
        int16_t flag = 0;
        PowerList powerData;
        HKPowerList hkPowerData;
        BarsSnapshot bars;
    };
    BarsSnapshot groupedMinuteHistory(int32_t period, int16_t flag, CStock& stock) const;
    void forgetMemos();

    std::shared_ptr<HistoryServices> m_services;
    TradingSessions m_sessions;
    mutable std::mutex m_cacheMutex;  // guards m_currentStock, m_days, m_minutes, m_minutes15
    std::weak_ptr<CStock> m_currentStock;
    BarsSnapshot m_days;
    BarsSnapshot m_minutes;
    BarsSnapshot m_minutes15;
    // Guards the two memos below; taken after m_cacheMutex when both are needed, and never while building.
    mutable std::mutex m_memoMutex;
    mutable std::vector<std::shared_ptr<const RolledHistory>> m_rolled;  // one per period and adjustment
    mutable std::vector<std::shared_ptr<const GroupedMinutes>> m_grouped;
};

}  // namespace kq
