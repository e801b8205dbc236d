/*
 * Keeps one quote per security and moves it a trade at a time. The constructor turns codes into
 * indices and holds the auction; after that a step moves the security's value, walks the last
 * price towards the resulting target and redraws the book, while an index is recomputed from its
 * constituents instead. Methods that touch quotes, values or the generator take m_mutex, and the
 * private helpers count on it being held, because one thread cannot lock a std::mutex twice. Draws
 * share one generator, so adding, dropping or reordering one changes what follows for the same
 * seed.
 */
#include "localmarket/MarketSimulation.h"

#include "localmarket/BrokerQueueDesk.h"
#include "localmarket/MarketBreadth.h"

#include <algorithm>
#include <cmath>

namespace kq::localmarket {

MarketSimulation::MarketSimulation(const SecurityUniverse& universe, uint32_t seed)
    : m_universe(universe),
      m_random(seed),
      m_quotes(universe.securities().size()),
      m_value(universe.securities().size(), 0.0),
      m_dayLevel(universe.securities().size(), 0.0),
      m_unopened(universe.securities().size(), false),
      m_leader(universe.securities().size(), kNone),
      m_members(universe.securities().size()),
      m_shown(universe.securities().size()),
      m_showing(universe.securities().size()) {
    for (size_t i = 0; i < m_leader.size(); ++i) {
        const auto& security = universe.securities()[i];
        m_shown[i] = i;
        if (const auto* source = security.quoteOf.empty() ? nullptr : universe.find(security.quoteOf)) {
            // The subtraction yields an index only as long as find() points into the securities()
            // array itself.
            m_shown[i] = static_cast<size_t>(source - universe.securities().data());
            m_showing[m_shown[i]].push_back(i);
        }
        if (security.pairRatio > 0) {
            if (const auto* h = universe.find(security.pairCode)) {
                m_leader[i] = static_cast<size_t>(h - universe.securities().data());
            }
        }
        m_members[i] = MarketBreadth::constituentsOf(universe, i);
    }
    std::lock_guard lock(m_mutex);
    for (size_t i = 0; i < m_quotes.size(); ++i) {
        m_dayLevel[i] = std::clamp(m_normal(m_random) * kDayLevelSpread, -kDayLevelBound, kDayLevelBound);
        auto& quote = m_quotes[i];
        const float close = universe.securities()[i].previousClose;
        quote.previousClose = close;
        quote.open = close;
        quote.high = close;
        quote.low = close;
        quote.last = close;
        // For a future this is the open interest that step() counts on from.
        quote.turnover = universe.securities()[i].openInterest;
    }
    openAuction();
}

// An A share's target() reads its H share's last price, so the H share must have opened by then;
// otherwise the A share would open from the H share's previous close.
void MarketSimulation::openAuction() {
    // Securities of their own first, then those that follow them.
    for (const bool followers : {false, true}) {
        for (size_t i = 0; i < m_quotes.size(); ++i) {
            const bool follows = m_leader[i] != kNone || !m_members[i].empty();
            if (follows != followers) continue;
            auto& quote = m_quotes[i];
            if (!m_members[i].empty()) {
                follow(i);
                // follow() has stretched high and low from the previous close and counted a trade.
                // Resetting them lets the day's range start at the open: from 20000 to an open of
                // 20200, the low would otherwise stay at 20000.
                quote.open = quote.high = quote.low = quote.last;
                quote.trades = 0;
                quote.direction = 0;
                continue;
            }
            const auto exchange = m_universe.securities()[i].exchange;
            const double move =
                std::clamp(m_normal(m_random) * kAuctionSpread, -kAuctionBound, kAuctionBound);
            const double open = m_leader[i] != kNone ? target(i) : quote.previousClose * std::exp(move);
            quote.open = static_cast<float>(SecurityUniverse::onGrid(exchange, open));
            quote.high = quote.low = quote.last = quote.open;
            // Orders left over from the auction: the value starts a little off the open, so trading moves the
            // price from the first minute.
            m_value[i] = (quote.previousClose > 0 ? std::log(quote.open / quote.previousClose) : 0.0) +
                         m_normal(m_random) * kAfterAuctionSpread;
            rebuildBook(i);
        }
    }
}

double MarketSimulation::target(size_t index) const {
    if (m_leader[index] != kNone) {
        return m_quotes[m_leader[index]].last * m_universe.securities()[index].pairRatio;
    }
    // The value is a logarithm: at 0.05, a previous close of 10 gives about 10.51.
    return m_quotes[index].previousClose * std::exp(m_value[index]);
}

// Takes the plain, unweighted mean, so members at 1.02 and 0.99 put an index that closed at 20000
// on 20100. The result is rounded to hundredths, not to a price grid. The member list must not be
// empty, since its size is the divisor.
void MarketSimulation::follow(size_t index) {
    auto& quote = m_quotes[index];
    double ratio = 0;
    double volume = 0;
    double turnover = 0;
    for (const size_t member : m_members[index]) {
        const auto& m = m_quotes[member];
        // A member without a previous close counts as unchanged, which avoids a division by zero.
        ratio += m.previousClose > 0 ? m.last / m.previousClose : 1.0;
        volume += m.volume;
        turnover += m.turnover;
    }
    ratio /= static_cast<double>(m_members[index].size());
    const float before = quote.last;
    quote.last = static_cast<float>(std::round(quote.previousClose * ratio * 100) / 100);
    quote.high = std::max(quote.high, quote.last);
    quote.low = std::min(quote.low, quote.last);
    quote.direction = static_cast<int8_t>(quote.last > before ? 1 : quote.last < before ? -1 : 0);
    // What the members have traded since this index was last recomputed.
    quote.lastShares = std::max(0.0f, static_cast<float>(volume) - quote.volume);
    quote.volume = static_cast<float>(volume);
    quote.turnover = static_cast<float>(turnover);
    ++quote.trades;
    rebuildBook(index);
}

size_t MarketSimulation::step() {
    size_t index;
    {
        // The lock covers the draw alone: step(index) takes the same mutex and would deadlock if
        // it were still held.
        std::lock_guard lock(m_mutex);
        index = m_random() % m_quotes.size();
    }
    step(index);
    return m_shown[index];
}

size_t MarketSimulation::step(const std::vector<size_t>& candidates) {
    if (candidates.empty()) return step();
    size_t index;
    {
        std::lock_guard lock(m_mutex);
        // A candidate listed twice is picked twice as often.
        index = candidates[m_random() % candidates.size()];
    }
    step(index);
    return m_shown[index];
}

// No quote changes here; later trades close the gap, at most kMaxStepsPerTrade steps each.
void MarketSimulation::wander(size_t index, size_t trades) {
    std::lock_guard lock(m_mutex);
    for (size_t i = 0; i < trades; ++i)
        moveValue(m_shown[index]);
}

void MarketSimulation::moveValue(size_t index) {
    // The pull is weak beside the noise: with a level of 0.02 and a value of 0 it adds 0.000003 a
    // trade against a random spread of 0.00003, so it shows only over thousands of trades.
    m_value[index] += kPullBack * (m_dayLevel[index] - m_value[index]) + kTradeVolatility * m_normal(m_random);
    m_value[index] = std::clamp(m_value[index], -2 * kDayLevelBound, 2 * kDayLevelBound);
}

void MarketSimulation::step(size_t index) {
    index = m_shown[index];
    const auto exchange = m_universe.securities()[index].exchange;
    const int32_t lot = std::max(1, m_universe.securities()[index].lot);
    std::lock_guard lock(m_mutex);
    auto& quote = m_quotes[index];
    // A constituent's trade does not touch the index's quote; the index catches up when it is
    // itself stepped.
    if (!m_members[index].empty()) {
        follow(index);
        return;
    }
    moveValue(index);
    // Towards the value (or the H share), a step or two at a time, once it is kStepHysteresis steps away.
    const double target = this->target(index);
    double price = quote.last;
    int move = 0;
    // Both lambdas read price by reference, so the step size is looked up afresh after each move,
    // as it can differ from one price to the next.
    const auto up = [&] { return SecurityUniverse::stepUp(exchange, price) * kStepHysteresis; };
    const auto down = [&] { return SecurityUniverse::stepDown(exchange, price) * kStepHysteresis; };
    // With steps of 0.01, a last price of 10.00 and a target of 10.035, this trade stops at 10.02
    // on the move limit, and the next reaches 10.03 and stays there. At most one of the two loops
    // moves the price.
    while (move < kMaxStepsPerTrade && price + up() < target) {
        price = SecurityUniverse::onGrid(exchange, price + SecurityUniverse::stepUp(exchange, price));
        ++move;
    }
    while (move > -kMaxStepsPerTrade && price - down() > target) {
        price = SecurityUniverse::onGrid(exchange, price - SecurityUniverse::stepDown(exchange, price));
        --move;
    }
    const auto shares = static_cast<float>(lot * (1 + static_cast<int32_t>(m_random() % 20)));
    // This must come before the high and low are widened below, or the previous close set by
    // holdUntilFirstTrade() would remain in the day's range.
    if (m_unopened[index]) {
        quote.open = quote.high = quote.low = static_cast<float>(price);
        m_unopened[index] = false;
    }
    quote.last = static_cast<float>(price);
    quote.high = std::max(quote.high, quote.last);
    quote.low = std::min(quote.low, quote.last);
    quote.lastShares = shares;
    quote.direction = static_cast<int8_t>(move > 0 ? 1 : move < 0 ? -1 : 0);
    quote.volume += shares;
    if (m_universe.securities()[index].type == 'F') {
        // A future's turnover field carries its open interest, as the exchange's feed does: each trade opens
        // or closes about its own quantity, in turn.
        quote.turnover = std::max(0.0f, quote.turnover + (quote.trades % 2 == 0 ? shares : -shares));
    } else {
        quote.turnover += shares * quote.last;
    }
    ++quote.trades;
    rebuildBook(index);
}

// Replaces the auction's prices but leaves volume and trade count alone, so it belongs before the
// security's first step. A value of 0 stands for the previous close itself.
void MarketSimulation::holdUntilFirstTrade(size_t index) {
    index = m_shown[index];
    std::lock_guard lock(m_mutex);
    auto& quote = m_quotes[index];
    quote.open = quote.high = quote.low = quote.last = quote.previousClose;
    m_value[index] = 0;
    m_unopened[index] = true;
    rebuildBook(index);
}

MarketSimulation::Quote MarketSimulation::quote(size_t index) const {
    // The quote is copied out before the lock is released, so a caller never sees half a trade.
    std::lock_guard lock(m_mutex);
    return m_quotes[m_shown[index]];
}

const std::vector<size_t>& MarketSimulation::showing(size_t index) const {
    return m_showing[index];
}

// The best bid is the last price itself and the best ask one step above it. Callers hold m_mutex,
// since the quantities and broker counts are drawn from m_random.
void MarketSimulation::rebuildBook(size_t index) {
    const auto& security = m_universe.securities()[index];
    auto& quote = m_quotes[index];
    const int32_t lot = std::max(1, security.lot);
    double bid = quote.last;
    double ask = quote.last + SecurityUniverse::stepUp(security.exchange, quote.last);
    for (size_t level = 0; level < kLevels; ++level) {
        quote.bid[level] = static_cast<float>(bid);
        quote.ask[level] = static_cast<float>(ask);
        quote.bidQuantity[level] = static_cast<float>(lot * (1 + static_cast<int32_t>(m_random() % 50)));
        quote.askQuantity[level] = static_cast<float>(lot * (1 + static_cast<int32_t>(m_random() % 50)));
        quote.bidBrokers[level] = static_cast<int16_t>(1 + m_random() % 8);
        quote.askBrokers[level] = static_cast<int16_t>(1 + m_random() % 8);
        // Each level takes its step from the price just reached, so the book stays on the grid
        // where the step size changes.
        bid = SecurityUniverse::onGrid(security.exchange,
                                       bid - SecurityUniverse::stepDown(security.exchange, bid));
        ask = SecurityUniverse::onGrid(security.exchange,
                                       ask + SecurityUniverse::stepUp(security.exchange, ask));
    }
    if (!BrokerQueueDesk::hasQueue(security)) return;
    // The queues are filled from the broker counts, which must therefore be drawn first.
    BrokerQueueDesk::fillQueue(quote.bidQueue, quote.bidBrokers, m_random);
    BrokerQueueDesk::fillQueue(quote.askQueue, quote.askBrokers, m_random);
}

}  // namespace kq::localmarket
