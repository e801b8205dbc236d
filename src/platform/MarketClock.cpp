#include "platform/MarketClock.h"

#include <charconv>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/DateFormatter.h"
#include "platform/Environment.h"
#include "platform/Immortal.h"
#include "platform/WallClockShift.h"

namespace kq {

namespace {

using namespace std::chrono;

constexpr int32_t kSecondsPerDay = 24 * 3600;

// A clock set by a test, and where on the wall it stood when it was set.
struct Injected {
    std::shared_ptr<const Clock> clock;
    Clock::TimePoint steadyAtSet;
    MarketClock::WallTime wallAtSet;
};

std::mutex g_mutex;
std::shared_ptr<const Injected> g_injected;  // guarded by g_mutex; null: the system's clock

std::shared_ptr<const Injected> injected() {
    std::lock_guard lock(g_mutex);
    return g_injected;
}

// Names a file holding how many seconds (signed) the terminal's wall clock runs from the machine's: a test
// moves a running terminal's clock by writing it, while the steady clock goes on.
constexpr const char* kShiftFileVariable = "KQ_WALL_CLOCK_SHIFT_FILE";

// The machine's wall clock moved by the shift file, where the environment names one.
system_clock::time_point shiftedSystemNow() {
    static WallClockShift* const shift = []() -> WallClockShift* {
        const std::string named = Environment::value(kShiftFileVariable);
        return !named.empty() ? &makeImmortal<WallClockShift>(named) : nullptr;
    }();
    if (!shift) return system_clock::now();
    return system_clock::now() + shift->at(steady_clock::now());
}

int32_t dateNumber(const year_month_day& day) {
    return static_cast<int32_t>(day.year()) * 10000 +
           static_cast<int32_t>(static_cast<unsigned>(day.month())) * 100 +
           static_cast<int32_t>(static_cast<unsigned>(day.day()));
}

// The moment as China's wall clock, counted like UTC.
sys_seconds chinaWall(MarketClock::WallTime moment) {
    return floor<seconds>(moment) + MarketClock::kUtcOffset;
}

int32_t parseNumber(std::string_view text) {
    int32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

MarketClock::WallTime MarketClock::now() {
    if (const auto set = injected()) {
        return set->wallAtSet + duration_cast<system_clock::duration>(set->clock->now() - set->steadyAtSet);
    }
    return shiftedSystemNow();
}

Clock::TimePoint MarketClock::steadyNow() {
    if (const auto set = injected()) return set->clock->now();
    return steady_clock::now();
}

void MarketClock::setClock(std::shared_ptr<const Clock> clock, WallTime wallNow) {
    if (!clock) {
        useSystemClock();
        return;
    }
    auto set = std::make_shared<Injected>(Injected{clock, clock->now(), wallNow});
    std::lock_guard lock(g_mutex);
    g_injected = std::move(set);
}

void MarketClock::useSystemClock() {
    std::lock_guard lock(g_mutex);
    g_injected.reset();
}

int32_t MarketClock::today() {
    return today(now());
}

int32_t MarketClock::today(WallTime moment) {
    return dateNumber(year_month_day{floor<days>(chinaWall(moment))});
}

int32_t MarketClock::timeOfDay() {
    return timeOfDay(now());
}

int32_t MarketClock::timeOfDay(WallTime moment) {
    const int32_t seconds = secondsOfDay(moment);
    return seconds / 3600 * 10000 + seconds / 60 % 60 * 100 + seconds % 60;
}

int32_t MarketClock::secondsOfDay(WallTime moment) {
    const sys_seconds wall = chinaWall(moment);
    return static_cast<int32_t>((wall - floor<days>(wall)).count() % kSecondsPerDay);
}

int MarketClock::weekday(WallTime moment) {
    return static_cast<int>(year_month_weekday{floor<days>(chinaWall(moment))}.weekday().c_encoding()) + 1;
}

MarketClock::WallTime MarketClock::at(int32_t yyyymmdd, int32_t hhmmss) {
    const year_month_day day{year{yyyymmdd / 10000}, month{static_cast<unsigned>(yyyymmdd / 100 % 100)},
                             std::chrono::day{static_cast<unsigned>(yyyymmdd % 100)}};
    const seconds time{hhmmss / 10000 * 3600 + hhmmss / 100 % 100 * 60 + hhmmss % 100};
    return sys_days{day} + time - kUtcOffset;
}

MarketClock::CivilTime MarketClock::civilTime(WallTime moment, std::string_view zoneId) {
    if (zoneId == kZoneId) {
        return {today(moment), timeOfDay(moment), weekday(moment)};
    }
    const DateFormatter formatter("yyyyMMddHHmmss", zoneId);
    const std::string text = formatter.format(moment);
    if (text.size() != 14) {
        return {};
    }
    return {parseNumber(std::string_view(text).substr(0, 8)), parseNumber(std::string_view(text).substr(8)),
            formatter.weekday(moment)};
}

std::string MarketClock::statusBarTime(std::string_view zoneSetting, std::string_view pattern) {
    return statusBarTime(zoneSetting, now(), pattern);
}

std::string MarketClock::statusBarTime(std::string_view zoneSetting, WallTime moment,
                                       std::string_view pattern) {
    const std::string_view zone = zoneSetting == kStatusZoneUS ? kUSEasternZoneId : kZoneId;
    // Making an ICU formatter costs many times what formatting with it does, and the status bar's clock asks
    // twice a second. One per thread: a formatter is not to be used by two threads at once.
    thread_local std::map<std::pair<std::string, std::string>, DateFormatter> formatters;
    auto key = std::make_pair(std::string(pattern), std::string(zone));
    auto found = formatters.find(key);
    if (found == formatters.end()) {
        found = formatters.emplace(std::move(key), DateFormatter(pattern, zone)).first;
    }
    return found->second.format(moment);
}

}  // namespace kq
