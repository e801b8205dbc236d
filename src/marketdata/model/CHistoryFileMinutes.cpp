// Today's minute slots, time-sharing and money flow from the tick pools, and a past day's time-sharing from
// its stored ticks. Every series is built in one pass over the ticks with a slot position that only moves
// forward.
#include "marketdata/model/CHistoryFile.h"

#include "foundation/Tools.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/HistoryServices.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/model/records/ReportBase.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace kq {

namespace {

// In seconds, like every time compared here. It is both the length of a one-minute slot and the
// margin by which a tick may lie past the last slot's time and still count.
constexpr int32_t kMinute = 60;

}  // namespace

// The close itself gets a slot, so a session from 9:30 to 11:30 with N = 1 yields 121 slots, the
// last one at 11:30. Stepping restarts at each session's open, so a break between sessions never
// shifts the slots after it. Sessions must be in ascending order, because the first slot past the
// limit ends the whole build and not just its session.
std::optional<CHistoryFile::Bars> CHistoryFile::createMinuteXBars(int32_t n, const SessionList& openTimeArr,
                                                                  int32_t limitTime, int32_t date) {
    if (n <= 0) {
        return std::nullopt;
    }
    const int32_t step = n * kMinute;
    Bars slots;
    slots.reserve(kSlotCapacity);
    for (const VQMinutesTime& session : openTimeArr) {
        for (int32_t t = session.open(); t <= session.close(); t += step) {
            // A slot counts from its first second: a limit of 9:32:40 still keeps the 9:32 slot,
            // which is then the minute in progress. A limit before the first open leaves no slot
            // and so answers nothing.
            if (limitTime >= 0 && t > limitTime) {
                return slots.empty() ? std::nullopt : std::optional<Bars>(std::move(slots));
            }
            DayBarDiao& slot = slots.emplace_back();
            slot.setDate(date);
            slot.setTime(Tools::totalSeconds2HHmmss(t));
        }
    }
    if (slots.empty()) {
        return std::nullopt;
    }
    return slots;
}

std::optional<CHistoryFile::Bars> CHistoryFile::createMinuteXBars(int32_t n, int32_t limitTime,
                                                                  CStock& stock) const {
    // The clock can lag behind the newest tick, and a quiet stock's last tick lies behind the
    // clock. Taking the later of the two gives that tick a slot and still draws the minutes
    // without trades up to now.
    const int32_t limit = std::max(limitTime, Tools::HHmmss2TotalSections(stock.time()));
    return createMinuteXBars(n, m_sessions.getOpenTimeTotalMinutes(stock, false), limit, stock.date());
}

// Sessions count as half-open here, so a close is already outside. With sessions 9:30 to 11:30 and
// 13:00 to 15:00, 9:15 becomes 9:30, 11:30 and 12:00 both become 11:29:59, 13:00 stays, and 15:20
// becomes 14:59:59. An empty session list returns the time unchanged.
int32_t CHistoryFile::fixTime2TradeTime(int32_t time, const SessionList& openTimeTotalArr) {
    for (const VQMinutesTime& session : openTimeTotalArr) {
        if (session.open() <= time && time < session.close()) {
            return time;
        }
    }
    for (size_t i = 0; i < openTimeTotalArr.size(); ++i) {
        const VQMinutesTime& session = openTimeTotalArr[i];
        if (time < session.open()) {
            return session.open();
        }
        const bool last = i + 1 == openTimeTotalArr.size();
        if (time >= session.close() && (last || time < openTimeTotalArr[i + 1].open())) {
            return session.close() - 1;
        }
    }
    return time;
}

// The stock's lock is held for the whole copy, so both pools are seen at the same moment; the
// builders then work on plain values without it. The main pool comes before the held-back one, and
// the slot builders depend on that order because their position only moves forward. The two counts
// are raw pool sizes and include null entries, which the tick list leaves out.
CHistoryFile::TickSnapshot CHistoryFile::snapshotTicks(CStock& stock) {
    TickSnapshot snapshot;
    const std::lock_guard lock(stock);
    const auto pool = stock.tickPool();
    const auto tempPool = stock.tempTickPool();
    snapshot.poolCount = pool->size();
    snapshot.tempPoolCount = tempPool->size();
    snapshot.ticks.reserve(pool->size() + tempPool->size());
    bool first = true;
    for (const TickList* list : {pool.get(), tempPool.get()}) {
        for (const auto& tick : *list) {
            if (!tick) {
                continue;
            }
            if (first) {
                snapshot.firstPrice = tick->price();
                first = false;
            }
            // Set for every tick, charted or not, so the slots reach the last print even when its
            // type is not charted.
            snapshot.lastTime = tick->time();
            snapshot.ticks.push_back({Tools::HHmmss2TotalSections(tick->time()), tick->price(),
                                      tick->shares(), tick->turnover(), tick->inOutFlag(),
                                      CMarket::isChartingTradeType(tick->type())});
        }
    }
    return snapshot;
}

// For a stored list that belongs to no live stock: it takes no lock and leaves the first price,
// last time and held-back count at 0. The past-day builder needs none of them, since it lays out
// the full day instead of stopping at a last tick.
CHistoryFile::TickSnapshot CHistoryFile::snapshotTicks(const TickList& ticks) {
    TickSnapshot snapshot;
    snapshot.poolCount = ticks.size();
    snapshot.ticks.reserve(ticks.size());
    for (const auto& tick : ticks) {
        if (tick) {
            snapshot.ticks.push_back({Tools::HHmmss2TotalSections(tick->time()), tick->price(),
                                      tick->shares(), tick->turnover(), tick->inOutFlag(),
                                      CMarket::isChartingTradeType(tick->type())});
        }
    }
    return snapshot;
}

// One pass with a single position, so the ticks should come in time order. The test after
// advancing has only an upper bound: a tick earlier than the current slot still joins it, while
// one a minute or more past it is dropped, unless it is today's and after the final close. With a
// last slot at 15:00, a tick at 15:00:40 counts on any day, one at 15:03 only today.
size_t CHistoryFile::pourTicks(Bars& slots, std::span<const ChartTick> ticks, const SessionList& sessions,
                               bool today) {
    size_t k = 0;
    if (slots.empty()) {
        return k;
    }
    const bool hasSessions = !sessions.empty();
    const int32_t lastClose = hasSessions ? sessions.back().close() : 0;
    for (const ChartTick& tick : ticks) {
        if (!tick.charted) {
            continue;
        }
        TimeSharingSeries::advance(slots, k, tick.seconds, sessions);
        // Prints after the final close (closing auction, late reports) belong to the day's last minute.
        if (tick.seconds < Tools::HHmmss2TotalSections(slots[k].time()) + kMinute ||
            (today && hasSessions && tick.seconds > lastClose)) {
            TimeSharingSeries::mergeTick(slots[k], tick.price, tick.shares, tick.turnover);
        }
    }
    return k;
}

bool CHistoryFile::isTrimmedIndex(std::string_view code) {
    // These US indices print no empty minutes after their last value.
    return code == "NDJI" || code == "NNASDAQ" || code == "NSP500";
}

// Must run before empty minutes are filled, or the slots after the last value would become a flat
// tail. The size check means the resize can only shorten: position 40 of 121 slots keeps 41, and
// an empty list stays empty.
void CHistoryFile::trimIndexMinutes(Bars& slots, size_t position, std::string_view code) {
    if (isTrimmedIndex(code) && position + 1 < slots.size()) {
        slots.resize(position + 1);
    }
}

std::optional<CHistoryFile::Bars> CHistoryFile::createTodayMinuteArrayData(CStock& stock, bool isFS) const {
    const TickSnapshot snapshot = snapshotTicks(stock);
    const size_t tickCount = snapshot.poolCount + snapshot.tempPoolCount;
    if (tickCount == 0) {
        if (!isFS) {
            return std::nullopt;
        }
        // No trade yet: a flat line at today's bar from the open to now.
        const SessionList sessions = m_sessions.getOpenTimeTotalMinutes(stock, false);
        const int32_t now = Tools::HHmmss2TotalSections(stock.time());
        if (sessions.empty() || now <= sessions.front().open()) {
            return std::nullopt;
        }
        // Two points are enough for a flat line. The second is capped at the final close, so at
        // 15:30 with a 15:00 close the line ends at 15:00.
        DayBarDiao first = *stock.makeTodayHistory();
        first.setTime(Tools::totalSeconds2HHmmss(sessions.front().open()));
        DayBarDiao last = *stock.makeTodayHistory();
        last.setTime(Tools::totalSeconds2HHmmss(std::min(now, sessions.back().close())));
        return Bars{first, last};
    }
    // A few held-back ticks alone are likely to be replaced by the pool that fills the gap.
    if (snapshot.poolCount == 0 && snapshot.tempPoolCount <= 3) {
        return std::nullopt;
    }
    auto slots = createMinuteXBars(1, Tools::HHmmss2TotalSections(snapshot.lastTime), stock);
    if (!slots) {
        return std::nullopt;
    }
    const SessionList sessions = m_sessions.getOpenTimeTotalMinutes(stock, false);
    const size_t position = pourTicks(*slots, snapshot.ticks, sessions, true);
    trimIndexMinutes(*slots, position, stock.baseInfo()->itemcode().value_or(std::string()));

    const auto report = stock.reportData();
    // The price for minutes before the first trade: the previous close, else today's open, else
    // the first tick's price, so a security without a previous close still starts at a real price.
    float carry = report->prevclose();
    if (carry <= 0) {
        carry = report->open();
    }
    if (carry <= 0 && !slots->empty()) {
        carry = snapshot.firstPrice;
    }
    // The carry moves along with the closes. With a previous close of 10.00, no trade at 9:30, a
    // 9:31 close of 10.05 and no trade at 9:32, the three minutes close at 10.00, 10.05 and 10.05.
    for (DayBarDiao& slot : *slots) {
        TimeSharingSeries::fillFromCarry(slot, carry);
        carry = slot.close();
    }
    return slots;
}

std::optional<CHistoryFile::Bars> CHistoryFile::createFSData(CStock& stock) const {
    auto series = createTimeSharingSeries(stock);
    if (series) {
        Bars bars = series->bars();
        return bars.empty() ? std::nullopt : std::optional<Bars>(std::move(bars));
    }
    // No trade yet: the flat line of today's bar, when the day has begun.
    auto bars = createTodayMinuteArrayData(stock, true);
    if (!bars || bars->empty()) {
        return std::nullopt;
    }
    // The -1 turns filling off, as these bars already have their prices. That also holds if the
    // first trades arrive after the series attempt: the second call takes its own snapshot and may
    // then return filled minute slots instead of the flat line.
    return calculateAvgPriceWithDatas(std::move(*bars),
                                      stock.baseInfo()->szSecurityType().value_or(std::string()), -1);
}

std::optional<TimeSharingSeries> CHistoryFile::createTimeSharingSeries(CStock& stock) const {
    const TickSnapshot snapshot = snapshotTicks(stock);
    // A few held-back ticks alone are likely to be replaced by the pool that fills the gap.
    if (snapshot.ticks.empty() || (snapshot.poolCount == 0 && snapshot.tempPoolCount <= 3)) {
        return std::nullopt;
    }
    const auto info = stock.baseInfo();
    const auto report = stock.reportData();
    const float carry = report->prevclose() > 0 ? report->prevclose() : report->open();
    TimeSharingSeries series(m_sessions.getOpenTimeTotalMinutes(stock, false), stock.date(), carry,
                             ReportBase::isIndex(info->szSecurityType().value_or(std::string())),
                             isTrimmedIndex(info->itemcode().value_or(std::string())));
    // The clock has to be set before the ticks are added, since it decides which minutes exist;
    // without any there is nothing to add them to.
    series.setClock(
        std::max(Tools::HHmmss2TotalSections(stock.time()), Tools::HHmmss2TotalSections(snapshot.lastTime)));
    if (!series.hasMinutes()) {
        return std::nullopt;
    }
    for (const ChartTick& tick : snapshot.ticks) {
        // Uncharted ticks are handed over too, marked by their flag, instead of being skipped as
        // in pourTicks().
        series.addTick(tick.seconds, tick.price, tick.shares, tick.turnover, tick.charted);
    }
    return series;
}

CHistoryFile::Bars CHistoryFile::calculateAvgPriceWithDatas(Bars bars, std::string_view stockType,
                                                            float prevClose) {
    const bool index = ReportBase::isIndex(stockType);
    double shareSum = 0;
    double turnoverSum = 0;
    double priceSum = 0;
    float carry = prevClose;
    for (size_t i = 0; i < bars.size(); ++i) {
        DayBarDiao& bar = bars[i];
        // A prevClose of 0 or less disables filling for the whole series, since the carry is only
        // updated inside this branch. Filling comes before the sums because an index averages
        // closes, and a minute without trades must count with its carried price.
        if (carry > 0) {
            TimeSharingSeries::fillFromCarry(bar, carry);
            carry = bar.close();
        }
        shareSum += bar.share();
        turnoverSum += bar.turnover();
        // Turns HHmm into HHmmss: 930 becomes 93000, while 93000 is left alone.
        if (bar.time() < 10000) {
            bar.setTime(bar.time() * 100);
        }
        bar.setPrice(bar.close());
        priceSum += bar.close();
        // An index shows the mean of all closes so far. Other securities show total turnover over
        // total shares: 100 shares for 1000 and then 300 for 3300 give 4300 / 400 = 10.75. Until
        // shares have traded, the average is the price itself.
        double avg = bar.price();
        if (index) {
            avg = priceSum / static_cast<double>(i + 1);
        } else if (shareSum > 0) {
            avg = turnoverSum / shareSum;
        }
        bar.setAvg(std::isfinite(avg) ? static_cast<float>(avg) : bar.price());
        bar.setVolume(static_cast<float>(bar.share()));
        bar.setAmount(static_cast<float>(bar.turnover()));
    }
    return bars;
}

// The limit of -1 lays out every minute of that date's sessions. Without services there are no
// sessions, hence no slots and no result.
std::optional<CHistoryFile::Bars> CHistoryFile::createFSDataWithHisOLTick(const TickList& ticks,
                                                                          const std::string& itemCode,
                                                                          int32_t date,
                                                                          float prevClose) const {
    const SessionList sessions =
        m_services ? m_services->getStockHisOpenTime_TotalMinutes_WithStockCode(itemCode, date)
                   : SessionList{};
    auto slots = createMinuteXBars(1, sessions, -1, date);
    if (!slots) {
        return std::nullopt;
    }
    const TickSnapshot snapshot = snapshotTicks(ticks);
    const size_t position = pourTicks(*slots, snapshot.ticks, sessions, false);
    trimIndexMinutes(*slots, position, itemCode);
    if (slots->empty()) {
        return std::nullopt;
    }
    const auto stockType = m_services ? m_services->securityTypeOfStockCode(itemCode) : std::nullopt;
    return calculateAvgPriceWithDatas(std::move(*slots), stockType.value_or(std::string()), prevClose);
}

// --- Money flow

size_t CHistoryFile::moneyFlowLevel(float price, float turnover) {
    struct Bounds {
        float superLarge;
        float large;
        float medium;
    };
    // Dearer shares need larger orders to count as large.
    const Bounds bounds = price >= 20  ? Bounds{1000000, 500000, 200000}
                          : price >= 5 ? Bounds{750000, 400000, 150000}
                                       : Bounds{500000, 300000, 100000};
    if (turnover >= bounds.superLarge) {
        return VQMoneyFlowOL::kLevelSuperLarge;
    }
    if (turnover >= bounds.large) {
        return VQMoneyFlowOL::kLevelLarge;
    }
    if (turnover >= bounds.medium) {
        return VQMoneyFlowOL::kLevelMedium;
    }
    return VQMoneyFlowOL::kLevelSmall;
}

std::optional<CHistoryFile::MoneyFlowSeries> CHistoryFile::createTodayMinutesMoneyFlowData(
    CStock& stock) const {
    if (!stock.market()) {
        return std::nullopt;
    }
    const TickSnapshot snapshot = snapshotTicks(stock);
    if (snapshot.poolCount + snapshot.tempPoolCount == 0) {
        return std::nullopt;
    }
    const auto slots = createMinuteXBars(1, Tools::HHmmss2TotalSections(snapshot.lastTime), stock);
    if (!slots) {
        return std::nullopt;
    }
    const SessionList sessions = m_sessions.getOpenTimeTotalMinutes(stock, false);
    MoneyFlowSeries series(slots->size());
    for (size_t i = 0; i < slots->size(); ++i) {
        series[i].time = (*slots)[i].time();
    }
    // A money-flow minute collects the ticks after the previous minute up to its own time.
    const size_t count = slots->size();
    size_t k = 0;
    for (const ChartTick& tick : snapshot.ticks) {
        if (!tick.charted) {
            continue;
        }
        int32_t s = fixTime2TradeTime(Tools::HHmmss2TotalSections((*slots)[k].time()), sessions);
        const int32_t t = tick.seconds;
        // Finds the first slot at or after the tick, so a trade at 9:30:20 goes to 9:31, whereas
        // pourTicks() puts it in 9:30.
        while (s < t) {
            if (++k >= count) {
                break;
            }
            s = Tools::HHmmss2TotalSections((*slots)[k].time());
        }
        // The loop can leave the position one past the end. Clamping keeps it valid for this tick
        // and the next; there is always at least one slot, because createMinuteXBars() never
        // answers an empty list.
        k = std::min(k, count - 1);
        const int32_t slotTime = Tools::HHmmss2TotalSections((*slots)[k].time());
        // Only the last slot accepts later ticks, up to one minute. If the slots end at 10:15, a
        // trade at 10:15:30 is counted there for now; once the clock reaches 10:16, a rebuild
        // moves it to the 10:16 slot.
        if (t > slotTime && !(k + 1 == count && t <= slotTime + kMinute)) {
            continue;
        }
        const size_t level = moneyFlowLevel(tick.price, static_cast<float>(tick.turnover));
        // A tick with any other flag has no known side and adds to neither flow.
        if (tick.inOutFlag == ItemTradeTick::kOuter) {
            MoneyFlow& flow = series[k].inflow[level];
            flow.value = static_cast<float>(flow.value + tick.turnover);
        } else if (tick.inOutFlag == ItemTradeTick::kInner) {
            MoneyFlow& flow = series[k].outflow[level];
            flow.value = static_cast<float>(flow.value + tick.turnover);
        }
    }
    return series;
}

std::optional<CHistoryFile::MoneyFlowSeries> CHistoryFile::getTodayMinutesMoneyFlowData(CStock& stock) const {
    auto series = createTodayMinutesMoneyFlowData(stock);
    if (!series || series->empty()) {
        return std::nullopt;
    }
    return series;
}

}  // namespace kq
