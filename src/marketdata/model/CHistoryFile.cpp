/*
 * Builds day, week, month and year bar series from a stock's history plus a bar for today, with
 * caches that belong to one current stock at a time. Switching the current stock empties the
 * caches; the day history is then loaded through the services or filled by a reply. Each cache is
 * an immutable snapshot replaced under m_cacheMutex, so a reader keeps what it took. Adjusted and
 * rolled-up history is remembered under m_memoMutex together with the snapshot it was made from.
 */
#include "marketdata/model/CHistoryFile.h"

#include "foundation/AppUser.h"
#include "marketdata/messages/history/VEZItemHisDataDayResponse.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/DarkPoolCalendar.h"
#include "marketdata/model/HistoryServices.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/ReportBase.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace kq {

namespace {

// The one engine of the process: made by the first stock, never released.
struct SharedEngine {
    // Held both for making the engine and for reading the pointer, so two stocks made at once
    // still get one engine.
    std::mutex mutex;
    std::shared_ptr<CHistoryFile> engine;  // guarded by mutex
};

SharedEngine& sharedEngine() {
    // Never destroyed: a thread may still read it while static destructors run (platform/Immortal.h).
    static SharedEngine& slot = *new SharedEngine();
    return slot;
}

// Freezes the bars behind a pointer to const: holders share them without a lock, and a cache
// changes by replacing the pointer, not the bars.
CHistoryFile::BarsSnapshot snapshotOf(CHistoryFile::Bars bars) {
    return std::make_shared<const CHistoryFile::Bars>(std::move(bars));
}

// Days before each month beyond 28 a month, January to December.
constexpr int32_t kMonthExcess[12] = {0, 3, 3, 6, 8, 11, 13, 16, 19, 21, 24, 26};

// Day number of a yyyymmdd date; 0 for a date that is none.
int64_t dayNumber(int32_t date) {
    // Only differences between two results matter. 20240229 gives 739326 and 20240301 gives
    // 739327, one day apart. Every fourth year counts as a leap year, which matches the calendar
    // from March 1900 to February 2100.
    const int64_t y = date / 10000;
    const int64_t m = (date % 10000) / 100;
    const int64_t d = date % 100;
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) {
        return 0;
    }
    int64_t number = 365 * y + y / 4 + kMonthExcess[m - 1] + 28 * (m - 1) + d + 1;
    // y / 4 already counts this year's leap day, which has not come yet in January and February.
    if (m <= 2 && y % 4 == 0) {
        --number;
    }
    return number;
}

// Gregorian weekday of a yyyymmdd date, 1 Sunday to 7 Saturday.
int64_t weekday(int32_t date) {
    int64_t y = date / 10000;
    int64_t m = (date % 10000) / 100;
    const int64_t d = date % 100;
    // January and February count as months 13 and 14 of the year before, so the leap day falls at
    // the end of the counted year.
    if (m <= 2) {
        m += 12;
        --y;
    }
    // ⌊0.6·(m+1)⌋ in integers.
    const int64_t s = d + 2 * m + (6 * (m + 1)) / 10 + y + y / 4 - y / 100 + y / 400 + 2;
    // For 20240101 the sum is 2550, and 2550 % 7 = 2, a Monday. A remainder of 0 is Saturday and
    // is returned as 7, so that weekdays rise from Sunday to Saturday within one week.
    const int64_t r = ((s % 7) + 7) % 7;
    return r == 0 ? 7 : r;
}

}  // namespace

// The caches start as empty snapshots, not null ones, so readers can dereference them unchecked.
// m_sessions takes the member because the parameter has been moved from, so m_services must be
// declared before it.
CHistoryFile::CHistoryFile(std::shared_ptr<HistoryServices> services)
    : m_services(std::move(services)),
      m_sessions(m_services),
      m_days(snapshotOf({})),
      m_minutes(snapshotOf({})),
      m_minutes15(snapshotOf({})) {}

// Registers two hooks and makes no engine itself. The engine appears when the maker first runs and
// keeps the services of that maker; installing others later does not replace it.
void CHistoryFile::install(std::shared_ptr<HistoryServices> services) {
    CStock::setHistoryEngineMaker([services] {
        SharedEngine& slot = sharedEngine();
        std::lock_guard guard(slot.mutex);
        if (!slot.engine) {
            slot.engine = std::make_shared<CHistoryFile>(services);
        }
    });
    // shared() has released the slot's mutex by the time clean() runs. Before the first engine is
    // made there is nothing to clean.
    CMarketGroup::setHistoryCleaner([] {
        if (const auto engine = shared()) {
            engine->clean();
        }
    });
}

// Null until the maker has run.
std::shared_ptr<CHistoryFile> CHistoryFile::shared() {
    SharedEngine& slot = sharedEngine();
    std::lock_guard guard(slot.mutex);
    return slot.engine;
}

// --- Current stock and caches

void CHistoryFile::setCurrentStock(const std::shared_ptr<CStock>& stock) {
    bool changed = false;
    {
        std::lock_guard guard(m_cacheMutex);
        // The stock is held weakly, so a former stock that no longer exists compares as null and a
        // new one counts as a change. Asking again for the same stock keeps its caches.
        if (m_currentStock.lock() != stock) {
            m_days = snapshotOf({});
            m_minutes = snapshotOf({});
            m_minutes15 = snapshotOf({});
            changed = true;
        }
        m_currentStock = stock;
    }
    // Done after the cache mutex is released, so that m_memoMutex is not taken inside it.
    if (changed) {
        forgetMemos();
    }
}

std::shared_ptr<CStock> CHistoryFile::currentStock() const {
    std::lock_guard guard(m_cacheMutex);
    return m_currentStock.lock();
}

// The snapshot returned stays valid and unchanged even if the cache is replaced while the caller
// reads it.
CHistoryFile::BarsSnapshot CHistoryFile::days() const {
    std::lock_guard guard(m_cacheMutex);
    return m_days;
}

void CHistoryFile::setDays(Bars days) {
    auto snapshot = snapshotOf(std::move(days));
    std::lock_guard guard(m_cacheMutex);
    // The swap leaves the old bars in the local, which is destroyed after the guard: a long
    // history is freed outside the lock.
    m_days.swap(snapshot);
}

CHistoryFile::BarsSnapshot CHistoryFile::minutes() const {
    std::lock_guard guard(m_cacheMutex);
    return m_minutes;
}

void CHistoryFile::setMinutes(Bars minutes) {
    // Times must be normalised before the snapshot is made, since its bars are const from then on.
    normaliseMinuteTimes(minutes);
    auto snapshot = snapshotOf(std::move(minutes));
    std::lock_guard guard(m_cacheMutex);
    m_minutes.swap(snapshot);
}

CHistoryFile::BarsSnapshot CHistoryFile::minutes15() const {
    std::lock_guard guard(m_cacheMutex);
    return m_minutes15;
}

void CHistoryFile::setMinutes15(Bars minutes15) {
    normaliseMinuteTimes(minutes15);
    auto snapshot = snapshotOf(std::move(minutes15));
    std::lock_guard guard(m_cacheMutex);
    m_minutes15.swap(snapshot);
}

void CHistoryFile::clearBuffer() {
    setDays({});
    setMinutes({});
    setMinutes15({});
    // The memos hold the snapshot they were made from, so the old history would stay in memory if
    // they were kept.
    forgetMemos();
}

void CHistoryFile::clean() {
    setDays({});
    setMinutes15({});
    setMinutes({});
    forgetMemos();
}

// --- The stock's questions

std::optional<BarSeries> CHistoryFile::getDaysDataWithType(const std::shared_ptr<CStock>& stock, int64_t type,
                                                           int16_t flag, const void* sender) {
    // Must come first: the call below takes its stock from currentStock() and its bars from the
    // caches.
    setCurrentStock(stock);
    return getChartingDataWithType(type, flag, sender);
}

std::optional<CHistoryFile::Bars> CHistoryFile::getMinutesDataWithPeriod(const std::shared_ptr<CStock>& stock,
                                                                         int32_t period, int16_t flag,
                                                                         const void* sender) {
    setCurrentStock(stock);
    return getChartingDataMinutesWithPeriod(period, flag, sender);
}

std::optional<std::vector<CHistoryFile::Bars>> CHistoryFile::getMultipleFSDataWithPeriod(
    const std::shared_ptr<CStock>& stock, int32_t days, const void* sender) {
    setCurrentStock(stock);
    return getMultipleFSDataWithPeriod(days, sender);
}

// Answers for a stock without making it current, so the caches and memos of the stock on display
// survive. The bars are plain day bars, neither adjusted nor rolled up. A null stock gives
// nullopt; a stock with no bars gives an empty series.
std::optional<BarSeries> CHistoryFile::getDaysDataBesideCurrent(const std::shared_ptr<CStock>& stock,
                                                                const void* sender) {
    if (!stock) {
        return std::nullopt;
    }
    if (currentStock() == stock) {
        return getChartingDataWithType(kTypeDay, kFlagNone, sender);
    }
    Bars stored;
    if (m_services && !isDarkPoolToday(*stock)) {
        const std::string code = stock->baseInfo()->itemcode().value_or(std::string());
        // Without a sender only what is already stored is taken; with one, the history is
        // requested on its behalf.
        stored = sender ? m_services->requestItemHisDataDayWithStockCode(code, sender)
                        : m_services->storedItemHisDataDayWithStockCode(code);
    }
    BarSeries series(snapshotOf(std::move(stored)), {});
    const auto today = stock->makeTodayHistory();
    // isAddToday refuses a null bar, so the dereference below is reached only with a real one.
    if (isAddToday(today.get(), series.empty() ? nullptr : &series[series.size() - 1], *stock)) {
        series.push_back(*today);
    }
    return series;
}

// A stock without a market, missing services or a market without a dark pool calendar all count as
// no dark pool day.
bool CHistoryFile::isDarkPoolToday(CStock& stock) const {
    const auto market = TradingSessions::marketOf(stock);
    if (!market || !m_services) {
        return false;
    }
    const auto darkPool = m_services->darkPoolOfMarket(*market);
    return darkPool &&
           darkPool->isDarkPoolToday(stock.baseInfo()->itemcode().value_or(std::string()), stock.date());
}

// --- Day bars

std::optional<BarSeries> CHistoryFile::getChartingDataWithType(int64_t type, int16_t flag,
                                                               const void* sender) {
    const auto stock = currentStock();
    if (!stock) {
        return std::nullopt;
    }
    // On a dark pool day the stored history is not loaded. Otherwise it is asked for only while
    // the cache is empty, so later calls for the same stock use the snapshot.
    if (!isDarkPoolToday(*stock) && days()->empty()) {
        // Loaded without holding m_cacheMutex, because a reply arriving meanwhile takes that mutex
        // in setDays.
        Bars stored = loadHistoryDaysFromLocalFileWithStockCode(
            stock->baseInfo()->itemcode().value_or(std::string()), sender);
        if (!stored.empty()) {
            std::lock_guard guard(m_cacheMutex);
            // A reply may have filled the cache meanwhile: the stored bars go after whatever it holds.
            if (!m_days->empty()) {
                Bars joined;
                joined.reserve(m_days->size() + stored.size());
                joined.insert(joined.end(), m_days->begin(), m_days->end());
                joined.insert(joined.end(), stored.begin(), stored.end());
                stored = std::move(joined);
            }
            // Assigned directly because the mutex is already held here and setDays would lock it
            // again.
            m_days = snapshotOf(std::move(stored));
        }
    }
    return getReturnHistoryDataWithType(type, flag, *stock);
}

CHistoryFile::Bars CHistoryFile::loadHistoryDaysFromLocalFileWithStockCode(const std::string& code,
                                                                           const void* sender) {
    if (!m_services) {
        return {};
    }
    return m_services->requestItemHisDataDayWithStockCode(code, sender);
}

// Replaces the cached days only when the reply names the current stock and carries bars; an empty
// reply leaves the cache as it was. The new snapshot also outdates the memos, since rolledHistory
// compares the snapshot's pointer.
void CHistoryFile::onReceiveVEZItemHisDataDayResponse(const VEZItemHisDataDayResponse& reply) {
    const auto stock = currentStock();
    if (!stock || !reply.itemCode() || stock->baseInfo()->itemcode() != reply.itemCode()) {
        return;
    }
    if (reply.days().empty()) {
        return;
    }
    Bars bars;
    bars.reserve(reply.days().size());
    for (const auto& bar : reply.days()) {
        if (bar) {
            bars.push_back(*bar);
        }
    }
    setDays(std::move(bars));
}

// Plain days share the cache directly; adjusted or longer-period bars come from rolledHistory as a
// shared head, with a small tail built anew on each call. nullopt is given only for weeks and
// longer without a single bar.
std::optional<BarSeries> CHistoryFile::getReturnHistoryDataWithType(int64_t type, int16_t flag,
                                                                    CStock& stock) const {
    const auto today = stock.makeTodayHistory();
    // Taken once and held to the end: lastDay points into it, and a reply may replace the cache
    // during this call.
    const BarsSnapshot cached = days();
    const DayBarDiao* lastDay = cached->empty() ? nullptr : &cached->back();
    const bool addToday = isAddToday(today.get(), lastDay, stock);
    if (type <= kTypeDay && flag <= 0) {
        // The chart shares the cached history: today's bar costs no copy of the years before it.
        BarSeries series(cached, {});
        if (addToday) {
            series.push_back(*today);
        }
        return series;
    }
    // Adjusted or rolled-up bars are new bars. The history's share of them is kept from the last call, so a
    // new tick only redoes today's bar and the period bar it joins.
    const auto rolled = rolledHistory(cached, type, flag, addToday ? today.get() : nullptr, stock);
    Bars tail;
    // The last bar is copied out of the memo before today's joins it. Each tick therefore starts
    // from the same history bar, and today's share and turnover are not added twice.
    if (rolled->last) {
        tail.push_back(*rolled->last);
    }
    if (addToday) {
        Bars todayBars{copyDayBarDiao(*today)};
        // Bars are adjusted one by one, against the date of the series' last bar, which is today's: alone
        // it takes exactly what it took in the whole series.
        adjust(todayBars, flag, TradingSessions::marketTypeOf(stock) == 'E', rolled->powerData,
               rolled->hkPowerData);
        // With weeks, a last bar dated Friday 20240105 and today's Monday 20240108 stay two bars;
        // had the last bar been dated Thursday 20240104 and today been that Friday, they would
        // become one bar dated 20240105.
        if (type > kTypeDay && !tail.empty() && samePeriod(type, tail.back().date(), todayBars[0].date())) {
            joinDay(tail.back(), todayBars[0]);
        } else {
            tail.push_back(todayBars[0]);
        }
    }
    if (type >= kTypeWeek && rolled->head->empty() && tail.empty()) {
        return std::nullopt;
    }
    return BarSeries(rolled->head, std::move(tail));
}

// Gives the history adjusted and rolled up, split into a shared head and its last bar, which
// today's bar may still join. The key holds today's date but not its prices, so ticks within a day
// reuse the result, while a new day, a new snapshot or changed adjustment data makes a new one.
std::shared_ptr<const CHistoryFile::RolledHistory> CHistoryFile::rolledHistory(const BarsSnapshot& cached,
                                                                               int64_t type, int16_t flag,
                                                                               const DayBarDiao* today,
                                                                               CStock& stock) const {
    const bool hongKong = TradingSessions::marketTypeOf(stock) == 'E';
    auto made = std::make_shared<RolledHistory>();
    made->source = cached;
    made->type = type;
    made->flag = flag;
    made->todayDate = today ? today->date() : 0;
    // Only the list for the stock's market is filled and the other stays at its default, so
    // sameInput can compare both without asking for the market.
    if (flag > 0) {
        if (hongKong) {
            made->hkPowerData = stock.hkPowerData();
        } else {
            made->powerData = stock.powerData();
        }
    }
    const auto sameInput = [&made](const RolledHistory& kept) {
        // Comparing pointers is enough: the kept entry owns its snapshot, so that address cannot
        // be reused by a newer one.
        return kept.source == made->source && kept.type == made->type && kept.flag == made->flag &&
               kept.todayDate == made->todayDate && kept.powerData == made->powerData &&
               kept.hkPowerData == made->hkPowerData;
    };
    {
        std::lock_guard guard(m_memoMutex);
        for (const auto& kept : m_rolled) {
            if (sameInput(*kept)) {
                return kept;
            }
        }
    }
    // The work is done without the memo mutex. Two threads may then compute the same result, and
    // the later one simply replaces the earlier.
    Bars list = copyDayBarDiaos(*cached);
    if (today) {
        // Forward adjustment skips events after the series' last bar: adjust with today's bar in place.
        list.push_back(copyDayBarDiao(*today));
    }
    adjust(list, flag, hongKong, made->powerData, made->hkPowerData);
    // Today's bar was needed only for its date. It must not stay in the memo, as its prices change
    // with the next tick.
    if (today) {
        list.pop_back();
    }
    Bars bars = type > kTypeDay ? rollUp(list, type) : std::move(list);
    if (!bars.empty()) {
        made->last = bars.back();
        bars.pop_back();
    }
    made->head = snapshotOf(std::move(bars));

    std::lock_guard guard(m_memoMutex);
    // One entry is kept for each type and flag, so an outdated result is replaced and old
    // histories do not pile up.
    const auto slot = std::find_if(m_rolled.begin(), m_rolled.end(), [&made](const auto& kept) {
        return kept->type == made->type && kept->flag == made->flag;
    });
    if (slot != m_rolled.end()) {
        *slot = made;
    } else {
        m_rolled.push_back(made);
    }
    return made;
}

// Both memos share this mutex. A caller already holding a result keeps it through its own pointer.
void CHistoryFile::forgetMemos() {
    std::lock_guard guard(m_memoMutex);
    m_rolled.clear();
    m_grouped.clear();
}

// Decides whether today's bar may follow the history. It needs four non-zero prices, a user whose
// settings allow the market, and a date after the last history bar.
bool CHistoryFile::isAddToday(const DayBarDiao* today, const DayBarDiao* lastDay, CStock& stock) {
    if (!today) {
        return false;
    }
    if (today->open() == 0 || today->high() == 0 || today->low() == 0 || today->close() == 0) {
        return false;
    }
    const auto info = stock.baseInfo();
    const std::string code = info->itemcode().value_or(std::string());
    const AppUser& user = AppUser::defaultUser();
    // US indices are exempt from this condition; other US securities get no bar for today unless
    // both user settings permit it.
    if (ReportBase::isUS(code) && !ReportBase::isIndex(info->szSecurityType().value_or(std::string())) &&
        (user.isUSBMP() || !user.isUSCompliance())) {
        return false;
    }
    if (ReportBase::isChinaMarket(code) && user.isOverSea()) {
        return false;
    }
    if (!lastDay) {
        return true;
    }
    // Strictly later: if the history already ends with 20240105, a today bar of 20240105 is
    // refused, which keeps the day from appearing twice. As yyyymmdd numbers, dates compare in
    // calendar order.
    return lastDay->date() < today->date();
}

// Chooses the adjustment list by market and asks the stock for it only when flag calls for
// adjusting.
std::optional<CHistoryFile::Bars> CHistoryFile::makeHistoryDataWithType(int64_t type, int16_t flag, Bars days,
                                                                        CStock& stock) {
    const bool hongKong = TradingSessions::marketTypeOf(stock) == 'E';
    if (flag <= 0) {
        return makeHistoryDataWithType(type, flag, std::move(days), hongKong, {}, {});
    }
    if (hongKong) {
        return makeHistoryDataWithType(type, flag, std::move(days), hongKong, {}, stock.hkPowerData());
    }
    return makeHistoryDataWithType(type, flag, std::move(days), hongKong, stock.powerData(), {});
}

// Computes a whole list in one go, without memos. Adjusting comes before rolling up, because an
// event can fall inside a period and must change only some of its days.
std::optional<CHistoryFile::Bars> CHistoryFile::makeHistoryDataWithType(int64_t type, int16_t flag, Bars days,
                                                                        bool hongKong,
                                                                        const PowerList& powerData,
                                                                        const HKPowerList& hkPowerData) {
    if (type <= kTypeDay && flag <= 0) {
        return days;
    }
    if (type >= kTypeWeek && days.empty()) {
        return std::nullopt;
    }
    // `days` is a list of our own already; the copies only drop what the chart computes again.
    for (DayBarDiao& bar : days) {
        bar = copyDayBarDiao(bar);
    }
    if (flag > 0) {
        adjust(days, flag, hongKong, powerData, hkPowerData);
    }
    if (type <= kTypeDay) {
        return days;
    }
    return rollUp(days, type);
}

// A type that is neither week nor month is compared by year, so day types must not be passed.
bool CHistoryFile::samePeriod(int64_t type, int32_t date, int32_t newDate) {
    const int64_t difference = type == kTypeWeek    ? compareWeek(date, newDate)
                               : type == kTypeMonth ? compareMonth(date, newDate)
                                                    : compareYear(date, newDate);
    return difference == 0;
}

// Extends a period bar by a later day. The opening price stays that of the first day, while date
// and close follow the latest; a share of 100 joined by 50 becomes 150.
void CHistoryFile::joinDay(DayBarDiao& open, const DayBarDiao& day) {
    open.setDate(day.date());
    if (day.high() > open.high()) {
        open.setHigh(day.high());
    }
    if (day.low() < open.low()) {
        open.setLow(day.low());
    }
    open.setClose(day.close());
    open.setShare(open.share() + day.share());
    open.setTurnover(open.turnover() + day.turnover());
}

// Walks the days once and compares each with the open bar, which carries the date of the last day
// joined. Days of one period must therefore be adjacent and in date order: 20240104, 20240105 and
// 20240108 give two weekly bars, dated 20240105 and 20240108.
CHistoryFile::Bars CHistoryFile::rollUp(std::span<const DayBarDiao> days, int64_t type) {
    Bars output;
    if (days.empty()) {
        return output;
    }
    // An estimate only, which saves regrowth: 250 days by week reserve 250 / 4 + 2 = 64 places.
    output.reserve(days.size() / (type == kTypeWeek ? 4 : 20) + 2);
    DayBarDiao open = days.front();
    for (size_t i = 1; i < days.size(); ++i) {
        if (!samePeriod(type, open.date(), days[i].date())) {
            output.push_back(open);
            open = days[i];
            continue;
        }
        joinDay(open, days[i]);
    }
    // The last period has no following day to close it, so it is added after the loop.
    if (output.empty() || output.back().date() != open.date()) {
        output.push_back(open);
    }
    return output;
}

// Changes the bars in place. rolledHistory also comes here with flag 0 or below and default lists,
// for unadjusted periods.
void CHistoryFile::adjust(Bars& bars, int16_t flag, bool hongKong, const PowerList& powerData,
                          const HKPowerList& hkPowerData) {
    if (hongKong) {
        CheckHistoryPowerWithMinutesData(bars, flag, hkPowerData);
    } else {
        CheckKTHHistoryPowerWithMinutesData(bars, flag, powerData);
    }
}

int64_t CHistoryFile::compareYear(int32_t date, int32_t newDate) {
    return date / 10000 - newDate / 10000;
}

int64_t CHistoryFile::compareMonth(int32_t date, int32_t newDate) {
    // Year and month together: the same month of two different years is two months.
    const auto months = [](int32_t d) {
        // 202401 becomes 24289 and 202312 becomes 24288, so neighbouring months differ by 1 across
        // the year's end as well.
        return int64_t{d / 10000} * 12 + (d % 10000) / 100;
    };
    return months(date) - months(newDate);
}

// 0 means the same week, which runs from Sunday to Saturday. Other results only say that the weeks
// differ: their size is in weeks for distant dates but a plain difference of yyyymmdd numbers for
// near ones. A date below 1900 counts as missing and never separates two bars.
int64_t CHistoryFile::compareWeek(int32_t date, int32_t newDate) {
    constexpr int32_t kNoDate = 1900;
    if (date < kNoDate || newDate < kNoDate) {
        return 0;
    }
    const int64_t distance = std::abs(dayNumber(date) - dayNumber(newDate));
    if (distance >= 7) {
        return distance / 7;
    }
    const int64_t first = weekday(date);
    const int64_t next = weekday(newDate);
    // Less than 7 days apart, a week boundary lies between the dates when the weekday fails to
    // rise with the date: from Friday 20240105 (6) to Monday 20240108 (2) it falls, so the result
    // is -3.
    if ((date > newDate && first <= next) || (date < newDate && first >= next)) {
        return int64_t{date} - newDate;
    }
    return 0;
}

// Carries over these eight fields and leaves the others at their defaults. A new field that must
// survive adjusting or rolling up has to be added here.
DayBarDiao CHistoryFile::copyDayBarDiao(const DayBarDiao& bar) {
    DayBarDiao copy;
    copy.setTime(bar.time());
    copy.setDate(bar.date());
    copy.setOpen(bar.open());
    copy.setHigh(bar.high());
    copy.setLow(bar.low());
    copy.setClose(bar.close());
    copy.setShare(bar.share());
    copy.setTurnover(bar.turnover());
    return copy;
}

// Cached bars are shared and const, so adjusting needs a list of its own.
CHistoryFile::Bars CHistoryFile::copyDayBarDiaos(std::span<const DayBarDiao> bars) {
    Bars copies;
    copies.reserve(bars.size());
    for (const DayBarDiao& bar : bars) {
        copies.push_back(copyDayBarDiao(bar));
    }
    return copies;
}

}  // namespace kq
