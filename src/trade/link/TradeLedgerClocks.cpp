#include "trade/link/TradeLedgerClocks.h"

#include "platform/BootClock.h"
#include "platform/Log.h"

namespace kq {
namespace {

using WallDuration = MarketClock::WallTime::duration;

// Two steady readings around the wall clock's this close make one moment; a thread paused between them (or a
// test's clock moved meanwhile) reads the pair again.
constexpr std::chrono::microseconds kPairTolerance(500);
constexpr int kPairAttempts = 5;

long long millisOf(WallDuration duration) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}

}  // namespace

std::optional<TradeLedgerClocks::BrokerSpan> TradeLedgerClocks::secondOf(
    std::optional<MarketClock::WallTime> broker) {
    if (!broker) return std::nullopt;
    return BrokerSpan{*broker, *broker + std::chrono::seconds(1)};
}

TradeMoment TradeLedgerClocks::now() const {
    std::shared_ptr<const Clock> source;
    {
        std::lock_guard guard(m_sourceMutex);
        source = m_source;
    }
    const auto steady = [&] { return source ? source->now() : bootClockNow(); };
    TradeMoment moment;
    for (int attempt = 0; attempt < kPairAttempts; ++attempt) {
        const auto before = steady();
        moment.wall = MarketClock::now();
        const auto after = steady();
        moment.steady = before + (after - before) / 2;
        if (after - before <= kPairTolerance) break;
    }
    return moment;
}

void TradeLedgerClocks::setSteadyClock(std::shared_ptr<const Clock> clock) {
    std::lock_guard guard(m_sourceMutex);
    m_source = std::move(clock);
}

MarketClock::WallTime TradeLedgerClocks::onLine(Clock::TimePoint steady) const {
    const TradeMoment first = m_first.value_or(m_latest);
    return first.wall + std::chrono::duration_cast<WallDuration>(steady - first.steady);
}

WallDuration TradeLedgerClocks::apart(const TradeMoment& moment) const {
    return moment.wall - onLine(moment.steady);
}

void TradeLedgerClocks::note(const TradeMoment& moment) {
    if (!m_first) {
        m_first = moment;
        m_latest = moment;
        return;
    }
    // An older moment handed in late (a request's sending, at its reply) tells nothing of what came since.
    if (moment.steady < m_latest.steady) return;
    m_latest = moment;
    const auto stepped = apart(moment) - m_apartAtStep;
    if (stepped <= kClockStep && -stepped <= kClockStep) return;
    m_apartAtStep = apart(moment);
    m_lastStep = moment.steady;
    KQ_LOG_WARN("the wall clock stepped by {} ms: the brokers' clocks are measured again", millisOf(stepped));
    // What was measured before still says where the broker's clock may be, and rules nothing out.
    for (auto& [org, offset] : m_offsets)
        offset.measured = false;
}

bool TradeLedgerClocks::measure(const std::string& org, MarketClock::WallTime broker, Clock::TimePoint from,
                                Clock::TimePoint until) {
    if (!m_first) return false;
    if (until < from) {
        KQ_LOG_WARN("the clock of {} is not measured by a span of ours that ends {} ms before it begins", org,
                    millisOf(std::chrono::duration_cast<WallDuration>(from - until)));
        return false;
    }
    // The broker's moment is somewhere in the second it wrote, the event somewhere in [from, until] of ours.
    const Offset got{broker - onLine(until), broker + std::chrono::seconds(1) - onLine(from), true, true};
    const auto known = m_offsets.find(org);
    if (known == m_offsets.end() || !known->second.measured || got.high <= known->second.low ||
        known->second.high <= got.low) {
        // The first of this run or since a step, or the broker's clock moved since: what was known no longer
        // holds.
        m_offsets[org] = got;
        return true;
    }
    const Offset narrowed{std::max(known->second.low, got.low), std::min(known->second.high, got.high), true,
                          true};
    const bool moved = narrowed.low != known->second.low || narrowed.high != known->second.high;
    known->second = narrowed;
    return moved;
}

bool TradeLedgerClocks::measured(const std::string& org) const {
    const auto known = m_offsets.find(org);
    return known != m_offsets.end() && known->second.measured;
}

std::optional<TradeClockOffset> TradeLedgerClocks::offset(const std::string& org) const {
    for (auto& kept : toKeep()) {
        if (kept.org == org) return kept;
    }
    return std::nullopt;
}

TradeLedgerClocks::Within TradeLedgerClocks::within(const std::string& org, std::optional<BrokerSpan> broker,
                                                    std::optional<Clock::TimePoint> from,
                                                    std::optional<Clock::TimePoint> until) const {
    const auto known = m_offsets.find(org);
    // A hint, kept from an earlier run or measured before a step, rules on nothing.
    if (!broker || known == m_offsets.end() || !known->second.measured) return Within::Maybe;
    const auto earliest = from ? std::optional(onLine(*from) + known->second.low) : std::nullopt;
    if (earliest && broker->until <= *earliest) return Within::No;
    if (!until) return Within::Yes;
    const auto latest = onLine(*until) + known->second.high;
    if (broker->from > latest) return Within::No;
    return earliest && latest - *earliest <= kSameLogin ? Within::Yes : Within::Maybe;
}

std::optional<MarketClock::WallTime> TradeLedgerClocks::onBrokersClock(
    const std::string& org, MarketClock::WallTime ours, std::optional<Clock::TimePoint> steady) const {
    const auto& offsets = steady ? m_offsets : m_keptOffsets;
    const auto known = offsets.find(org);
    if (known == offsets.end() || (steady && !known->second.ofThisRun)) return std::nullopt;
    const auto middle = known->second.low + (known->second.high - known->second.low) / 2;
    return (steady ? onLine(*steady) : ours) + middle;
}

MarketClock::WallTime TradeLedgerClocks::brokersNow(const std::string& org) const {
    const auto known = m_offsets.find(org);
    if (known == m_offsets.end()) return m_latest.wall;
    return onLine(m_latest.steady) + known->second.low + (known->second.high - known->second.low) / 2;
}

std::vector<TradeClockOffset> TradeLedgerClocks::toKeep() const {
    using std::chrono::milliseconds;
    // The next run reads them against its wall clock, as far as ours now stands from the run's line.
    const auto wallAhead = m_first ? apart(m_latest) : WallDuration{};
    std::vector<TradeClockOffset> offsets;
    for (const auto& [org, offset] : m_offsets) {
        // Rounded outwards: the bound stays a bound.
        offsets.push_back({org, std::chrono::floor<milliseconds>(offset.low - wallAhead),
                           std::chrono::ceil<milliseconds>(offset.high - wallAhead)});
    }
    return offsets;
}

void TradeLedgerClocks::restore(const std::vector<TradeClockOffset>& offsets, const TradeMoment& now) {
    note(now);
    const auto wallAhead = apart(m_latest);
    m_offsets.clear();
    m_keptOffsets.clear();
    for (const auto& offset : offsets) {
        if (offset.low > offset.high) continue;
        // A hint: the clocks may have been set since.
        m_keptOffsets[offset.org] = {offset.low, offset.high, false, false};
        m_offsets[offset.org] = {offset.low + wallAhead, offset.high + wallAhead, false, false};
    }
}

void TradeLedgerClocks::clear() {
    m_first.reset();
    m_latest = {};
    m_apartAtStep = {};
    m_lastStep.reset();
    m_offsets.clear();
    m_keptOffsets.clear();
}

}  // namespace kq
