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

#include <cstdlib>
#include <utility>

namespace kq {

namespace {

// The one engine of the process: made by the first stock, never released.
struct SharedEngine {
    std::mutex mutex;
    std::shared_ptr<CHistoryFile> engine;  // guarded by mutex
};

SharedEngine& sharedEngine() {
    static SharedEngine slot;
    return slot;
}

CHistoryFile::BarsSnapshot snapshotOf(CHistoryFile::Bars bars) {
    return std::make_shared<const CHistoryFile::Bars>(std::move(bars));
}

// Days before each month beyond 28 a month, January to December.
constexpr int32_t kMonthExcess[12] = {0, 3, 3, 6, 8, 11, 13, 16, 19, 21, 24, 26};

// Day number of a yyyymmdd date; 0 for a date that is none.
int64_t dayNumber(int32_t date) {
    const int64_t y = date / 10000;
    const int64_t m = (date % 10000) / 100;
    const int64_t d = date % 100;
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) {
        return 0;
    }
    int64_t number = 365 * y + y / 4 + kMonthExcess[m - 1] + 28 * (m - 1) + d + 1;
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
    if (m <= 2) {
        m += 12;
        --y;
    }
    // ⌊0.6·(m+1)⌋ in integers.
    const int64_t s = d + 2 * m + (6 * (m + 1)) / 10 + y + y / 4 - y / 100 + y / 400 + 2;
    const int64_t r = ((s % 7) + 7) % 7;
    return r == 0 ? 7 : r;
}

}  // namespace

CHistoryFile::CHistoryFile(std::shared_ptr<HistoryServices> services)
    : m_services(std::move(services)),
      m_sessions(m_services),
      m_days(snapshotOf({})),
      m_minutes(snapshotOf({})),
      m_minutes15(snapshotOf({})) {}

void CHistoryFile::install(std::shared_ptr<HistoryServices> services) {
    CStock::setHistoryEngineMaker([services] {
        SharedEngine& slot = sharedEngine();
        std::lock_guard guard(slot.mutex);
        if (!slot.engine) {
            slot.engine = std::make_shared<CHistoryFile>(services);
        }
    });
    CMarketGroup::setHistoryCleaner([] {
        if (const auto engine = shared()) {
            engine->clean();
        }
    });
}

std::shared_ptr<CHistoryFile> CHistoryFile::shared() {
    SharedEngine& slot = sharedEngine();
    std::lock_guard guard(slot.mutex);
    return slot.engine;
}

// --- Current stock and caches

void CHistoryFile::setCurrentStock(const std::shared_ptr<CStock>& stock) {
    std::lock_guard guard(m_cacheMutex);
    if (m_currentStock.lock() != stock) {
        m_days = snapshotOf({});
        m_minutes = snapshotOf({});
        m_minutes15 = snapshotOf({});
    }
    m_currentStock = stock;
}

std::shared_ptr<CStock> CHistoryFile::currentStock() const {
    std::lock_guard guard(m_cacheMutex);
    return m_currentStock.lock();
}

CHistoryFile::BarsSnapshot CHistoryFile::days() const {
    std::lock_guard guard(m_cacheMutex);
    return m_days;
}

void CHistoryFile::setDays(Bars days) {
    auto snapshot = snapshotOf(std::move(days));
    std::lock_guard guard(m_cacheMutex);
    m_days.swap(snapshot);
}

CHistoryFile::BarsSnapshot CHistoryFile::minutes() const {
    std::lock_guard guard(m_cacheMutex);
    return m_minutes;
}

void CHistoryFile::setMinutes(Bars minutes) {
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
}

void CHistoryFile::clean() {
    setDays({});
    setMinutes15({});
    setMinutes({});
}

// --- The stock's questions

std::optional<BarSeries> CHistoryFile::getDaysDataWithType(const std::shared_ptr<CStock>& stock, int64_t type,
                                                           int16_t flag, const void* sender) {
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
    if (!isDarkPoolToday(*stock) && days()->empty()) {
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

std::optional<BarSeries> CHistoryFile::getReturnHistoryDataWithType(int64_t type, int16_t flag,
                                                                    CStock& stock) const {
    const auto today = stock.makeTodayHistory();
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
    // Adjusted or rolled-up bars are new bars: the copy is the work itself.
    Bars list;
    list.reserve(cached->size() + 1);
    list.insert(list.end(), cached->begin(), cached->end());
    if (addToday) {
        list.push_back(*today);
    }
    auto bars = makeHistoryDataWithType(type, flag, std::move(list), stock);
    if (!bars) {
        return std::nullopt;
    }
    return BarSeries(std::move(*bars));
}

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
    return lastDay->date() < today->date();
}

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
    int64_t (*samePeriod)(int32_t, int32_t) = type == kTypeWeek    ? &compareWeek
                                              : type == kTypeMonth ? &compareMonth
                                                                   : &compareYear;
    Bars output;
    output.reserve(days.size() / (type == kTypeWeek ? 4 : 20) + 2);
    DayBarDiao open = days.front();
    for (size_t i = 1; i < days.size(); ++i) {
        const DayBarDiao& day = days[i];
        if (samePeriod(open.date(), day.date()) != 0) {
            output.push_back(open);
            open = day;
            continue;
        }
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
    if (output.empty() || output.back().date() != open.date()) {
        output.push_back(open);
    }
    return output;
}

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
        return int64_t{d / 10000} * 12 + (d % 10000) / 100;
    };
    return months(date) - months(newDate);
}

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
    if ((date > newDate && first <= next) || (date < newDate && first >= next)) {
        return int64_t{date} - newDate;
    }
    return 0;
}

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

CHistoryFile::Bars CHistoryFile::copyDayBarDiaos(std::span<const DayBarDiao> bars) {
    Bars copies;
    copies.reserve(bars.size());
    for (const DayBarDiao& bar : bars) {
        copies.push_back(copyDayBarDiao(bar));
    }
    return copies;
}

}  // namespace kq
