#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/MarketClock.h"

namespace kq {

// One moment of ours, read on both clocks at once where it happened: the wall clock, which the user or the
// network may set at any time, and a steady clock that counts the machine's sleep. Spans of ours are measured
// on the steady clock alone.
struct TradeMoment {
    MarketClock::WallTime wall{};
    Clock::TimePoint steady{};
};

// How far a broker's clock runs ahead of ours (behind: negative): somewhere in [low, high].
struct TradeClockOffset {
    std::string org;
    std::chrono::milliseconds low{0};
    std::chrono::milliseconds high{0};
};

// The order ledger's clocks: the reading of both clocks at a moment, the steps of the wall clock noticed
// between the moments handed in, and each broker's clock measured against the run's own line of time (the
// wall clock as it stood at the first moment, moved on by the steady clock alone), which no step of the wall
// clock moves. now() and setSteadyClock() may be called from any thread; the rest is guarded by its owner.
class TradeLedgerClocks {
public:
    // A gap between the wall clock's and the steady clock's courses wider than this is a step of the wall
    // clock; smaller ones add up until they are.
    static constexpr std::chrono::seconds kClockStep{1};
    // A broker's moment falls within a span of ours only when the span is this narrow on the broker's clock.
    static constexpr std::chrono::seconds kSameLogin{3};

    // Where a moment the broker wrote falls against a span of ours.
    enum class Within { No, Maybe, Yes };
    // A span of the broker's clock, [from, until).
    struct BrokerSpan {
        MarketClock::WallTime from;
        MarketClock::WallTime until;
    };
    // The second the broker wrote: its moment is anywhere in it.
    static std::optional<BrokerSpan> secondOf(std::optional<MarketClock::WallTime> broker);

    // Both clocks as they stand now: MarketClock's wall clock and the steady clock (CLOCK_BOOTTIME unless one
    // is set).
    TradeMoment now() const;
    // The steady clock now() reads; null: the machine's boot-time clock. Tests give the clock they set
    // MarketClock with, so that both move together unless the test steps the wall clock alone.
    void setSteadyClock(std::shared_ptr<const Clock> clock);

    // A moment handed in, newer or older than the ones before. A newer one whose wall clock has run apart
    // from the steady clock by more than kClockStep since the last step shows a step: it is logged, and each
    // broker's measure holds as a hint only until it is measured again.
    void note(const TradeMoment& moment);
    // The steady moment at which the last step was noticed.
    std::optional<Clock::TimePoint> lastStep() const { return m_lastStep; }

    // The broker wrote `broker` (a whole second) for an event of ours between the steady moments `from` and
    // `until`: its offset is within that, and what was measured before narrows to it. A span that ends before
    // it begins measures nothing, and says so in the log. True when it moved what is known.
    bool measure(const std::string& org, MarketClock::WallTime broker, Clock::TimePoint from,
                 Clock::TimePoint until);
    // The broker's offset was measured in this run since the wall clock last stepped: it rules on rows.
    bool measured(const std::string& org) const;
    // The broker's offset against our wall clock as last read, measured in this run or kept from an earlier
    // one (a hint); none until something told it.
    std::optional<TradeClockOffset> offset(const std::string& org) const;
    // The one comparison of the broker's moments with ours. `broker` is a span of the broker's clock;
    // [from, until] is ours on the steady clock (from empty: before this run; until empty: open), moved onto
    // the broker's clock with all the offset is not sure of. Maybe without a readable moment or a measured
    // offset, and when the span is wider on the broker's clock than kSameLogin.
    Within within(const std::string& org, std::optional<BrokerSpan> broker,
                  std::optional<Clock::TimePoint> from, std::optional<Clock::TimePoint> until) const;
    // A moment of ours on the broker's clock, at the middle of what the offset may be: `steady` of this run,
    // by what this run measured; none (a moment of an earlier run) by what that run kept. Nothing when the
    // run the moment is of measured nothing: our own clock's time never stands for the broker's.
    std::optional<MarketClock::WallTime> onBrokersClock(const std::string& org, MarketClock::WallTime ours,
                                                        std::optional<Clock::TimePoint> steady) const;
    // The newest moment on the broker's clock as best known (ours, when nothing is): to read a row's day.
    MarketClock::WallTime brokersNow(const std::string& org) const;

    // The offsets as the file keeps them, against our wall clock as last read; and back, read against `now`
    // (noted), as hints.
    std::vector<TradeClockOffset> toKeep() const;
    void restore(const std::vector<TradeClockOffset>& offsets, const TradeMoment& now);
    // Forgets every moment and offset; the steady clock stays.
    void clear();

private:
    // Against the run's line of time. `measured`: in this run since the wall clock last stepped, so that a
    // new measure narrows it rather than replaces it, and it rules on rows; `ofThisRun`: measured in this
    // run at all, so that it tells this run's moments on the broker's clock.
    struct Offset {
        MarketClock::WallTime::duration low{};
        MarketClock::WallTime::duration high{};
        bool measured = false;
        bool ofThisRun = false;
    };
    // The steady moment on the run's line of time.
    MarketClock::WallTime onLine(Clock::TimePoint steady) const;
    // How far the wall clock stands from the run's line at `moment`.
    MarketClock::WallTime::duration apart(const TradeMoment& moment) const;

    mutable std::mutex m_sourceMutex;
    std::shared_ptr<const Clock> m_source;  // guarded by m_sourceMutex
    // The first moment noted (the run's line), the newest, and where the wall clock stood from the line
    // when the last step was noticed.
    std::optional<TradeMoment> m_first;
    TradeMoment m_latest;
    MarketClock::WallTime::duration m_apartAtStep{};
    std::optional<Clock::TimePoint> m_lastStep;
    std::map<std::string, Offset> m_offsets;
    // As the file kept them, against the wall clock of the run that wrote it: to tell that run's moments.
    std::map<std::string, Offset> m_keptOffsets;
};

}  // namespace kq
