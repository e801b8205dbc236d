// N-minute bars from the 1-minute and 15-minute history with today's bars after them, and the multi-day
// time-sharing series. No N-minute bar spans a trading break or a change of day.
#include "marketdata/model/CHistoryFile.h"

#include "foundation/Tools.h"
#include "marketdata/messages/history/VEZItemHisDataMinuteResponse.h"
#include "marketdata/model/HistoryServices.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"

#include <algorithm>
#include <map>

namespace kq {

namespace {

// Turns stored 1-minute and 15-minute bars into the series a chart asks for. A chart request loads
// missing history through the services, groups it by trading session, applies ex-rights adjustment
// when the flag is positive, keeps the result in m_grouped and appends today's bars to a copy of
// it. Server replies set the same two histories that the requests read. The multi-day series is
// cut from the unadjusted 1-minute chart. m_memoMutex guards m_grouped, and bars must be in date
// and time order before they are grouped or cut into days.
constexpr int32_t kQuarterHour = 15;
constexpr int32_t kHHmmLimit = 10000;

// Relies on HHmm values staying below 10000: 930 becomes 93000, while 93000 passes unchanged. From
// 01:00 on, a second pass changes nothing, so groupMinutes can apply it again to converted bars.
int32_t normalisedTime(int32_t time) {
    return time < kHHmmLimit ? time * 100 : time;
}

}  // namespace

void CHistoryFile::normaliseMinuteTimes(Bars& bars) {
    // Minute history arrives as HHmm or HHmmss; the charts read HHmmss.
    for (DayBarDiao& bar : bars) {
        // Converted before the order test, because mixed forms do not compare: 15:00 as 1500 would
        // sort ahead of 09:30 as 93000.
        bar.setTime(normalisedTime(bar.time()));
    }
    // Every reader cuts days and bars from runs of one date in time order: a server's or a stored file's
    // shuffled order would split a day or chart it out of its place.
    const auto earlier = [](const DayBarDiao& a, const DayBarDiao& b) {
        return a.date() != b.date() ? a.date() < b.date() : a.time() < b.time();
    };
    if (!std::is_sorted(bars.begin(), bars.end(), earlier)) {
        // Stable, so bars with the same date and time keep the order they came in.
        std::stable_sort(bars.begin(), bars.end(), earlier);
    }
}

std::optional<CHistoryFile::Bars> CHistoryFile::getChartingDataMinutesWithPeriod(int32_t period, int16_t flag,
                                                                                 const void* sender) {
    const auto stock = currentStock();
    // A period below one minute has no bars; it would also make every group test divide by zero.
    if (!stock || period <= 0) {
        return std::nullopt;
    }
    // On a dark pool day nothing is loaded, but history already in memory is still used below.
    if (!isDarkPoolToday(*stock)) {
        const std::string code = stock->baseInfo()->itemcode().value_or(std::string());
        // Multiples of 15 are built from the 15-minute history and other periods from the 1-minute
        // one: 30 and 60 need the former, 5 and 20 the latter.
        // createHistoryMinuteArrayDataWithPeriod must choose by the same test, or it would read a
        // history that was not loaded here.
        if (period % kQuarterHour != 0) {
            if (minutes()->empty()) {
                Bars stored = loadHistoryMinutesFromLocalFileWithStockCode(code, sender, 1);
                // An empty result is not stored, so the next request tries to load again.
                if (!stored.empty()) {
                    setMinutes(std::move(stored));
                }
            }
        } else if (minutes15()->empty()) {
            Bars stored = loadHistoryMinutesFromLocalFileWithStockCode(code, sender, kQuarterHour);
            if (!stored.empty()) {
                setMinutes15(std::move(stored));
            }
        }
    }
    return getReturnHistoryDataMinutesWithPeriod(period, flag, *stock);
}

CHistoryFile::Bars CHistoryFile::loadHistoryMinutesFromLocalFileWithStockCode(const std::string& code,
                                                                              const void* sender,
                                                                              int32_t periodArg) {
    if (!m_services) {
        return {};
    }
    return m_services->requestItemHisDataMinuteWithStockCode(code, sender, periodArg);
}

void CHistoryFile::onReceiveVEZItemHisDataMinuteResponse(const VEZItemHisDataMinuteResponse& reply) {
    const auto stock = currentStock();
    // Drops a reply for another stock than the current one, such as one that arrives after the
    // user has switched. The test for a missing code comes first, as two missing codes would
    // compare equal.
    if (!stock || !reply.itemCode() || stock->baseInfo()->itemcode() != reply.itemCode() ||
        reply.days().empty()) {
        return;
    }
    if (reply.periodArg() != 1 && reply.periodArg() != kQuarterHour) {
        return;
    }
    Bars bars;
    bars.reserve(reply.days().size());
    for (const auto& bar : reply.days()) {
        if (bar) {
            bars.push_back(*bar);
        }
    }
    if (reply.periodArg() == 1) {
        setMinutes(std::move(bars));
    } else {
        setMinutes15(std::move(bars));
    }
}

std::optional<CHistoryFile::Bars> CHistoryFile::createHistoryMinuteArrayDataWithPeriod(int32_t period,
                                                                                       CStock& stock) const {
    // Holding the snapshots keeps the bars alive while the span handed to the grouping reads them.
    const BarsSnapshot oneMinute = minutes();
    const BarsSnapshot quarterHour = minutes15();
    // Only when both histories are empty is there no value. If just the one this period needs is
    // empty, the result is an empty list, which the callers treat as a history without bars.
    if (oneMinute->empty() && quarterHour->empty()) {
        return std::nullopt;
    }
    if (period == 1) {
        return copyDayBarDiaos(*oneMinute);
    }
    if (period == kQuarterHour) {
        return copyDayBarDiaos(*quarterHour);
    }
    return makePeriodDataWithMinutesData(period % kQuarterHour != 0 ? *oneMinute : *quarterHour, period,
                                         stock);
}

CHistoryFile::Bars CHistoryFile::makePeriodDataWithMinutesData(std::span<const DayBarDiao> bars,
                                                               int32_t period, CStock& stock) const {
    return groupMinutes(bars, period, stock, true);
}

// Walks the minutes once, merging each into `open` until a new day or isNewPeriodBar closes it. A
// grouped bar keeps the time and opening price of its first minute. With `dated` false the dates
// are ignored and all minutes are tested against today's sessions.
CHistoryFile::Bars CHistoryFile::groupMinutes(std::span<const DayBarDiao> bars, int32_t period, CStock& stock,
                                              bool dated) const {
    Bars output;
    if (bars.empty() || period <= 0) {
        return output;
    }
    // In seconds, the unit in which isNewPeriodBar compares times: 5 minutes give 300.
    const int32_t step = period * 60;
    // History bars group on copies (the chart recomputes their averages); today's bars keep theirs.
    const auto take = [dated](const DayBarDiao& bar) {
        DayBarDiao taken = dated ? copyDayBarDiao(bar) : bar;
        taken.setTime(normalisedTime(taken.time()));
        return taken;
    };
    // The sessions of a past date follow from today's; they change only with the date.
    const SessionList today = m_sessions.getOpenTimeTotalMinutes(stock, dated);
    std::map<int32_t, SessionList> byDate;
    const auto sessionsOn = [&](int32_t date) -> const SessionList& {
        if (!dated) {
            return today;
        }
        // Looked up once per date in a call, since all minutes of a day share their sessions.
        auto found = byDate.find(date);
        if (found == byDate.end()) {
            found =
                byDate.emplace(date, m_sessions.GetStockHisOpenTimeTotalMinutes(stock, date, today, false))
                    .first;
        }
        return found->second;
    };

    output.reserve(bars.size() / static_cast<size_t>(period) + 2);
    DayBarDiao open = take(bars.front());
    int32_t previousDate = bars.front().date();
    for (size_t i = 1; i < bars.size(); ++i) {
        const DayBarDiao& minute = bars[i];
        const int32_t time = normalisedTime(minute.time());
        // isNewPeriodBar sees only times of day, so it can't notice a new date. From a bar opened
        // at 14:55 to 09:30 the next morning it would get (34200 - 53700) / 300 = -65, which is
        // not above 0, and join the two days.
        const bool newDay = dated && minute.date() != previousDate;
        previousDate = minute.date();
        if (newDay || isNewPeriodBar(Tools::HHmmss2TotalSections(open.time()),
                                     Tools::HHmmss2TotalSections(time), sessionsOn(minute.date()), step)) {
            output.push_back(open);
            open = take(minute);
            continue;
        }
        // Lows and closes near zero are skipped, otherwise a minute without prices would pull the
        // bar's low or close to 0. The high needs no such guard, as a zero can't exceed a positive
        // high.
        if (minute.low() > 0.01f && minute.low() < open.low()) {
            open.setLow(minute.low());
        }
        if (minute.high() > open.high()) {
            open.setHigh(minute.high());
        }
        if (minute.close() > 0.001f) {
            open.setClose(minute.close());
        }
        open.setShare(open.share() + minute.share());
        open.setTurnover(open.turnover() + minute.turnover());
    }
    // The last bar is still open when the loop ends. The date test matters for long periods: two
    // days whose bars both start at 09:30 have equal times, and without it the second would be
    // lost.
    if (output.empty() || output.back().time() != open.time() ||
        (dated && output.back().date() != open.date())) {
        output.push_back(open);
    }
    return output;
}

// Tells whether the minute at `time` starts a new bar, given that the open bar began at `start`.
// Without sessions or a positive step everything joins the open bar.
bool CHistoryFile::isNewPeriodBar(int32_t start, int32_t time, const SessionList& sessions, int32_t step) {
    if (sessions.empty() || step <= 0) {
        return false;
    }
    const VQMinutesTime& first = sessions[0];
    // A bar begun at or before the open is measured from the open. With a step of 300 and an open
    // at 09:30, a bar begun at 09:25 still takes 09:34 (240 / 300 = 0), and 09:35 starts the next
    // (300 / 300 = 1).
    if (start <= first.open()) {
        if (time < first.open()) {
            return false;
        }
        if (time > first.close()) {
            return true;
        }
        return (time - first.open()) / step > 0;
    }
    if (start <= first.close()) {
        // The minute at the close joins the bar that is open.
        if (time == first.close()) {
            // Taking off one second keeps the closing minute in: from 11:25 to a close at 11:30,
            // 299 / 300 is 0, where 300 / 300 would start a bar holding that minute alone.
            return (time - start - 1) / step > 0;
        }
        if (time < first.close()) {
            return (time - start) / step > 0;
        }
        // Past the first close the bar ends however short it is, so it never runs over the break.
        return true;
    }
    if (sessions.size() < 2) {
        return false;
    }
    // The second session's close joins the open bar in the same way.
    if (time == sessions[1].close()) {
        return (time - start - 1) / step > 0;
    }
    return (time - start) / step > 0;
}

std::optional<CHistoryFile::Bars> CHistoryFile::createTodayMinuteArrayDataWithPeriod(int32_t period,
                                                                                     CStock& stock) const {
    auto bars = createTodayMinuteArrayData(stock, false);
    if (period == 1) {
        return bars;
    }
    if (!bars || bars->empty()) {
        return std::nullopt;
    }
    return groupMinutes(*bars, period, stock, false);
}

std::optional<CHistoryFile::Bars> CHistoryFile::getReturnHistoryDataMinutesWithPeriod(int32_t period,
                                                                                      int16_t flag,
                                                                                      CStock& stock) const {
    auto today = createTodayMinuteArrayDataWithPeriod(period, stock);
    const BarsSnapshot grouped = groupedMinuteHistory(period, flag, stock);
    if (!grouped) {
        return today;
    }
    auto history = std::make_optional<Bars>();
    history->reserve(grouped->size() + (today ? today->size() : 0));
    // Copied because the grouped bars are shared with the memo; today's bars go into the copy
    // only.
    history->assign(grouped->begin(), grouped->end());
    const DayBarDiao* firstToday = today && !today->empty() ? &today->front() : nullptr;
    const DayBarDiao* lastHistory = history->empty() ? nullptr : &history->back();
    if (isAddToday(firstToday, lastHistory, stock)) {
        history->insert(history->end(), today->begin(), today->end());
    }
    return history;
}

// Returns the grouped and adjusted history, reusing a kept result while its inputs match. Null
// means there is no history; that outcome is not kept, so a later call looks again.
CHistoryFile::BarsSnapshot CHistoryFile::groupedMinuteHistory(int32_t period, int16_t flag,
                                                              CStock& stock) const {
    const bool hongKong = TradingSessions::marketTypeOf(stock) == 'E';
    auto made = std::make_shared<GroupedMinutes>();
    made->oneMinute = minutes();
    made->quarterHour = minutes15();
    made->period = period;
    made->flag = flag;
    // Without adjustment the event lists stay empty in the key, so a change in them does not
    // discard an unadjusted result.
    if (flag > 0) {
        if (hongKong) {
            made->hkPowerData = stock.hkPowerData();
        } else {
            made->powerData = stock.powerData();
        }
    }
    {
        std::lock_guard guard(m_memoMutex);
        for (const auto& kept : m_grouped) {
            // Snapshots are compared by pointer, not bar by bar. Each entry holds its snapshots,
            // so their addresses can't be reused by newer bars and match by mistake.
            if (kept->oneMinute == made->oneMinute && kept->quarterHour == made->quarterHour &&
                kept->period == period && kept->flag == flag && kept->powerData == made->powerData &&
                kept->hkPowerData == made->hkPowerData) {
                return kept->bars;
            }
        }
    }
    auto history = createHistoryMinuteArrayDataWithPeriod(period, stock);
    if (!history) {
        return nullptr;
    }
    // Adjustment can follow grouping because no bar spans two dates, so an event's date falls
    // between bars.
    if (!history->empty() && flag > 0) {
        // Today's bars are after every event: they are never adjusted.
        if (hongKong) {
            checkMinutesPowerWithMinutesData(*history, flag, made->hkPowerData);
        } else {
            checkKTHMinutesPowerWithMinutesData(*history, flag, made->powerData);
        }
    }
    made->bars = std::make_shared<const Bars>(std::move(*history));

    // The lock is not held while bars are built, so two threads may build the same entry; the
    // later one replaces the earlier. An entry is published only once its bars are set.
    std::lock_guard guard(m_memoMutex);
    // One entry per period and flag: a result from new history takes the old one's place, so the
    // list does not grow with each update.
    const auto slot = std::find_if(m_grouped.begin(), m_grouped.end(), [&made](const auto& kept) {
        return kept->period == made->period && kept->flag == made->flag;
    });
    if (slot != m_grouped.end()) {
        *slot = made;
    } else {
        m_grouped.push_back(made);
    }
    return made->bars;
}

std::optional<std::vector<CHistoryFile::Bars>> CHistoryFile::getMultipleFSDataWithPeriod(int32_t days,
                                                                                         const void* sender) {
    const auto stock = currentStock();
    if (!stock) {
        return std::nullopt;
    }
    const auto series = getChartingDataMinutesWithPeriod(1, kFlagNone, sender);
    if (!series) {
        return std::nullopt;
    }
    return combineMultipleFSData(*series, days, stock->baseInfo()->szSecurityType().value_or(std::string()));
}

std::optional<std::vector<CHistoryFile::Bars>> CHistoryFile::combineMultipleFSData(
    std::span<const DayBarDiao> bars, int32_t days, std::string_view stockType) {
    // A negative count must stop here, as the cast to size_t below would turn it into a huge
    // limit.
    if (bars.empty() || days <= 0) {
        return std::nullopt;
    }
    std::vector<Bars> result;
    size_t end = bars.size();
    // Newest day first; each day's average line restarts at its first minute.
    while (end > 0 && result.size() < static_cast<size_t>(days)) {
        const int32_t date = bars[end - 1].date();
        // Steps back to the first bar of the run sharing one date. For dates A, A, B, B, B, `end`
        // is 5 and `start` stops at 2; the next round ends at 2 and yields A.
        size_t start = end - 1;
        while (start > 0 && bars[start - 1].date() == date) {
            --start;
        }
        result.push_back(calculateAvgPriceWithDatas(Bars(bars.begin() + static_cast<std::ptrdiff_t>(start),
                                                         bars.begin() + static_cast<std::ptrdiff_t>(end)),
                                                    stockType, -1));
        end = start;
    }
    // Days were gathered newest first; callers get them oldest first, and fewer than asked for
    // when the history is shorter.
    std::reverse(result.begin(), result.end());
    return result;
}

}  // namespace kq
