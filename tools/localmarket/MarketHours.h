#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "localmarket/SecurityUniverse.h"

namespace kq::localmarket {

// The clock of each market of the local market, in the zone the terminal reads its frames in: Hong Kong and
// the mainland in China time, the US in New York time (the sessions of the terminal's model are 09:30–16:00
// there). Two settings:
//
//   session  (the default) every market's clock starts at its open when the server starts and runs in real
//            time through its sessions, lunch break and close included; the date stays the day the server
//            started on. Whoever runs the server, at whatever hour, sees a trading day from its first minute.
//   real     the exchanges' real hours on weekdays: before the pre-open, after the close and at weekends a
//            market is closed and shows its last session.
//   greymarket as session, but Hong Kong's clock starts at the grey-market open (16:15) of the day: the
//            exchange is closed, its day traded in full, and only the day's grey-market securities trade,
//            until 18:30.
//
// Nothing trades outside the sessions.
class MarketHours {
public:
    using Exchange = SecurityUniverse::Exchange;
    using WallTime = std::chrono::system_clock::time_point;
    using WallClock = std::function<WallTime()>;

    enum class Mode { Session, Real, GreyMarket };
    enum class Phase { PreOpen, Open, LunchBreak, Closed };

    // Seconds since midnight in the market's zone.
    struct Session {
        int32_t open = 0;
        int32_t close = 0;
    };
    struct Schedule {
        int32_t preOpen = 0;
        std::vector<Session> sessions;
        std::string_view zoneId;
    };
    // Where a market's clock stands: the date and time its frames carry, and its phase.
    struct MarketTime {
        int32_t date = 0;  // yyyymmdd
        int32_t secondsOfDay = 0;
        Phase phase = Phase::Closed;
    };

    static constexpr std::string_view kSessionName = "session";
    static constexpr std::string_view kRealName = "real";
    static constexpr std::string_view kGreyMarketName = "greymarket";
    // Hong Kong's grey-market trading period, as the grey-market calendar the local market writes gives it.
    static constexpr Session kGreyMarketSession{16 * 3600 + 15 * 60, 18 * 3600 + 30 * 60};

    static const Schedule& scheduleOf(Exchange exchange);
    static std::string_view nameOf(Mode mode);
    static std::optional<Mode> modeNamed(std::string_view name);
    static std::string_view nameOf(Phase phase);
    static std::string_view nameOf(Exchange exchange);

    // `clock`: the wall clock, the system's unless a test gives one; the session clock starts at its reading now.
    explicit MarketHours(Mode mode = Mode::Session, WallClock clock = {});

    Mode mode() const { return m_mode; }
    MarketTime now(Exchange exchange) const;
    MarketTime at(Exchange exchange, WallTime moment) const;
    bool trading(Exchange exchange) const { return now(exchange).phase == Phase::Open; }
    // The grey-market clock stands in Hong Kong's grey-market trading period.
    bool greyMarketTrading() const;
    int32_t today(Exchange exchange) const { return now(exchange).date; }

    // The phase at `secondsOfDay` of a trading day.
    static Phase phaseAt(const Schedule& schedule, int32_t secondsOfDay);

private:
    MarketTime real(Exchange exchange, WallTime moment) const;

    Mode m_mode;
    WallClock m_clock;
    WallTime m_start;
};

}  // namespace kq::localmarket
