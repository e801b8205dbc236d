#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <random>
#include <vector>

#include "localmarket/SecurityUniverse.h"

namespace kq::localmarket {

// The live side of the local market: for every security its last price on its price steps, the day's open,
// high, low, volume, turnover and trade count, a ten-level order book around the last price, and for Hong
// Kong the broker queues of the best bid and ask. Seeded, so a run can be repeated.
//
// The day opens with an auction: each security's open lies a little off its previous close. Two kinds of
// security follow others instead of a value of their own: the A share of an A+H pair trades towards its H
// share's last price times the pair's ratio (the exchange rate and a steady premium), and an index stands at
// its previous close times the average ratio of its constituents' last prices to their previous closes.
//
// Prices follow a value of each security that wanders slowly around a level of the day drawn for it (within a
// few per cent of the previous close) and is drawn back towards it; a trade follows that value once it is a
// whole step away, at most kMaxStepsPerTrade steps from the last price. At two trades a second a day's range
// is a few per cent, and ten seconds seldom move a price by a step, so a list sorted by change keeps its
// order from one refresh to the next but for a few rows.
class MarketSimulation {
public:
    static constexpr size_t kLevels = 10;
    static constexpr size_t kQueueLength = 40;
    static constexpr int kMaxStepsPerTrade = 2;
    // How far (in steps) the value must be from the last price before the price follows it: a whole step, so
    // a value hovering between two steps does not make the price flicker between them.
    static constexpr double kStepHysteresis = 1.0;
    // Per trade: the value's random move (as a fraction of the price), how strongly it is drawn back to the
    // day's level, and the spread of those levels around the previous close with their bound.
    static constexpr double kTradeVolatility = 3.0e-5;
    static constexpr double kPullBack = 1.5e-4;
    static constexpr double kDayLevelSpread = 0.015;
    static constexpr double kDayLevelBound = 0.05;
    // The opening auction's price: the previous close moved by a draw of this spread, within the bound.
    static constexpr double kAuctionSpread = 0.008;
    static constexpr double kAuctionBound = 0.03;
    // How far the value stands from the open when trading starts.
    static constexpr double kAfterAuctionSpread = 0.002;

    struct Quote {
        float previousClose = 0;
        float open = 0;
        float high = 0;
        float low = 0;
        float last = 0;
        float volume = 0;
        float turnover = 0;
        float lastShares = 0;  // of the latest trade
        // Today's volume against the five-day average at this time of the day (QuoteDesk fills it in).
        float volumeRatio = 0;
        int8_t direction = 0;  // of the latest trade: 1 up, -1 down, 0 unchanged
        int32_t trades = 0;
        std::array<float, kLevels> bid{};
        std::array<float, kLevels> bidQuantity{};
        std::array<float, kLevels> ask{};
        std::array<float, kLevels> askQuantity{};
        std::array<int16_t, kLevels> bidBrokers{};
        std::array<int16_t, kLevels> askBrokers{};
        std::array<int16_t, kQueueLength> bidQueue{};
        std::array<int16_t, kQueueLength> askQueue{};
    };

    MarketSimulation(const SecurityUniverse& universe, uint32_t seed);

    const SecurityUniverse& universe() const { return m_universe; }
    // Moves a security picked at random (among `candidates` when given): a trade at most two steps up or down
    // (or none), its book and queues. Returns the index of the security in the universe.
    size_t step();
    size_t step(const std::vector<size_t>& candidates);
    void step(size_t index);
    // Lets the security's value wander as `trades` trades would, without trading.
    void wander(size_t index, size_t trades);
    // A security with no auction of its own today (one that lists on the next trading day) stands at its
    // previous close, its book around it, until it trades: its first trade is its open.
    void holdUntilFirstTrade(size_t index);
    // A security that shows another's quote (Security::quoteOf) answers with that one's; stepping it steps
    // that one, and step() returns the index that moved.
    Quote quote(size_t index) const;
    // The securities that show the quote of `index`; fixed at construction.
    const std::vector<size_t>& showing(size_t index) const;

private:
    void rebuildBook(size_t index);
    // One trade's move of the value; callers hold m_mutex.
    void moveValue(size_t index);
    // The price a security trades towards now; callers hold m_mutex.
    double target(size_t index) const;
    // An index's level from its constituents' quotes; callers hold m_mutex.
    void follow(size_t index);
    void openAuction();

    const SecurityUniverse& m_universe;
    mutable std::mutex m_mutex;
    std::mt19937 m_random;        // guarded by m_mutex
    std::vector<Quote> m_quotes;  // guarded by m_mutex
    // Each security's value and level of the day, as logarithms of their ratio to the previous close; guarded
    // by m_mutex.
    std::vector<double> m_value;
    std::vector<double> m_dayLevel;
    std::vector<bool> m_unopened;               // not traded yet, its open to come; guarded by m_mutex
    std::normal_distribution<double> m_normal;  // guarded by m_mutex
    // The H share an A share follows (kNone: none) and an index's constituents; fixed at construction.
    static constexpr size_t kNone = static_cast<size_t>(-1);
    std::vector<size_t> m_leader;
    std::vector<std::vector<size_t>> m_members;
    // Whose quote each security shows (itself, or its Security::quoteOf), and the reverse; fixed at
    // construction.
    std::vector<size_t> m_shown;
    std::vector<std::vector<size_t>> m_showing;
};

}  // namespace kq::localmarket
