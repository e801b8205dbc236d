#include "localmarket/MarketHours.h"

#include "platform/MarketClock.h"

#include <algorithm>

namespace kq::localmarket {

namespace {

using namespace std::chrono;

constexpr int32_t hm(int hours, int minutes) {
    return hours * 3600 + minutes * 60;
}

constexpr int32_t kLastSecond = 24 * 3600 - 1;

// The weekday before `date` (yyyymmdd) that is not a weekend day.
int32_t previousWeekday(int32_t date) {
    sys_days day{year_month_day{year{date / 10000}, month{static_cast<unsigned>(date / 100 % 100)},
                                std::chrono::day{static_cast<unsigned>(date % 100)}}};
    do {
        day -= days{1};
    } while (weekday{day} == Saturday || weekday{day} == Sunday);
    const year_month_day civil{day};
    return static_cast<int32_t>(civil.year()) * 10000 +
           static_cast<int32_t>(static_cast<unsigned>(civil.month())) * 100 +
           static_cast<int32_t>(static_cast<unsigned>(civil.day()));
}

}  // namespace

const MarketHours::Schedule& MarketHours::scheduleOf(Exchange exchange) {
    static const Schedule hongKong{hm(9, 0), {{hm(9, 30), hm(12, 0)}, {hm(13, 0), hm(16, 0)}}, MarketClock::kZoneId};
    static const Schedule mainland{hm(9, 15), {{hm(9, 30), hm(11, 30)}, {hm(13, 0), hm(15, 0)}}, MarketClock::kZoneId};
    static const Schedule us{hm(4, 0), {{hm(9, 30), hm(16, 0)}}, MarketClock::kUSEasternZoneId};
    // Taipei keeps China's offset from UTC. The terminal knows no Taiwan hours of its own and charts a Taiwan
    // security in the mainland's sessions: Taiwan trades in those, so that its day's line has its minutes.
    static const Schedule& taiwan = mainland;
    switch (exchange) {
    case Exchange::HongKong:
        return hongKong;
    case Exchange::Shanghai:
    case Exchange::Shenzhen:
        return mainland;
    case Exchange::US:
        return us;
    case Exchange::Taiwan:
        return taiwan;
    }
    return hongKong;
}

std::string_view MarketHours::nameOf(Mode mode) {
    switch (mode) {
    case Mode::Real:
        return kRealName;
    case Mode::GreyMarket:
        return kGreyMarketName;
    case Mode::Session:
        break;
    }
    return kSessionName;
}

std::optional<MarketHours::Mode> MarketHours::modeNamed(std::string_view name) {
    if (name == kSessionName)
        return Mode::Session;
    if (name == kRealName)
        return Mode::Real;
    if (name == kGreyMarketName) return Mode::GreyMarket;
    return std::nullopt;
}

std::string_view MarketHours::nameOf(Phase phase) {
    switch (phase) {
    case Phase::PreOpen:
        return "pre-open";
    case Phase::Open:
        return "open";
    case Phase::LunchBreak:
        return "lunch break";
    case Phase::Closed:
        return "closed";
    }
    return "closed";
}

std::string_view MarketHours::nameOf(Exchange exchange) {
    switch (exchange) {
    case Exchange::HongKong:
        return "Hong Kong";
    case Exchange::Shanghai:
        return "Shanghai";
    case Exchange::Shenzhen:
        return "Shenzhen";
    case Exchange::US:
        return "US";
    case Exchange::Taiwan:
        return "Taiwan";
    }
    return "Hong Kong";
}

MarketHours::MarketHours(Mode mode, WallClock clock)
    : m_mode(mode), m_clock(clock ? std::move(clock) : [] { return system_clock::now(); }), m_start(m_clock()) {}

MarketHours::MarketTime MarketHours::now(Exchange exchange) const {
    return at(exchange, m_clock());
}

MarketHours::Phase MarketHours::phaseAt(const Schedule& schedule, int32_t secondsOfDay) {
    if (schedule.sessions.empty() || secondsOfDay < schedule.preOpen)
        return Phase::Closed;
    if (secondsOfDay < schedule.sessions.front().open)
        return Phase::PreOpen;
    for (const Session& session : schedule.sessions) {
        if (secondsOfDay >= session.open && secondsOfDay < session.close)
            return Phase::Open;
    }
    return secondsOfDay < schedule.sessions.back().close ? Phase::LunchBreak : Phase::Closed;
}

MarketHours::MarketTime MarketHours::at(Exchange exchange, WallTime moment) const {
    if (m_mode == Mode::Real)
        return real(exchange, moment);
    const Schedule& schedule = scheduleOf(exchange);
    const auto started = MarketClock::civilTime(m_start, schedule.zoneId);
    const auto elapsed = duration_cast<seconds>(std::max(moment - m_start, WallTime::duration{0})).count();
    const bool greyMarket = m_mode == Mode::GreyMarket && exchange == Exchange::HongKong;
    const int32_t first = greyMarket ? kGreyMarketSession.open : schedule.sessions.front().open;
    // The day stays the starting one: after midnight the clock stands still at the day's last second.
    const auto time = static_cast<int32_t>(std::min<int64_t>(first + elapsed, kLastSecond));
    return {started.date, time, phaseAt(schedule, time)};
}

bool MarketHours::greyMarketTrading() const {
    if (m_mode != Mode::GreyMarket) return false;
    const int32_t time = now(Exchange::HongKong).secondsOfDay;
    return time >= kGreyMarketSession.open && time < kGreyMarketSession.close;
}

MarketHours::MarketTime MarketHours::real(Exchange exchange, WallTime moment) const {
    const Schedule& schedule = scheduleOf(exchange);
    const auto civil = MarketClock::civilTime(moment, schedule.zoneId);
    const int32_t time = civil.time / 10000 * 3600 + civil.time / 100 % 100 * 60 + civil.time % 100;
    const int32_t close = schedule.sessions.back().close;
    const bool weekend = civil.weekday == 1 || civil.weekday == 7;
    // Closed before the pre-open and at weekends: the frames carry the last session's close.
    if (weekend || time < schedule.preOpen) {
        return {previousWeekday(civil.date), close, Phase::Closed};
    }
    const Phase phase = phaseAt(schedule, time);
    return {civil.date, phase == Phase::Closed ? close : time, phase};
}

}  // namespace kq::localmarket
