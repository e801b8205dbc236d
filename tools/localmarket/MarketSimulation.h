#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <random>
#include <vector>

#include "localmarket/SecurityUniverse.h"

namespace kq::localmarket {

// The live side of the local market: for every security a random walk of its last price on its price steps,
// the day's open, high, low, volume, turnover and trade count, a ten-level order book around the last price,
// and for Hong Kong the broker queues of the best bid and ask. Seeded, so a run can be repeated.
class MarketSimulation {
public:
    static constexpr size_t kLevels = 10;
    static constexpr size_t kQueueLength = 40;

    struct Quote {
        float previousClose = 0;
        float open = 0;
        float high = 0;
        float low = 0;
        float last = 0;
        float volume = 0;
        float turnover = 0;
        float lastShares = 0;  // of the latest trade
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
    // Moves a security picked at random: a trade one or two steps up or down (or none), its book and queues.
    // Returns the index of the security in the universe.
    size_t step();
    void step(size_t index);
    Quote quote(size_t index) const;

private:
    void rebuildBook(size_t index);

    const SecurityUniverse& m_universe;
    mutable std::mutex m_mutex;
    std::mt19937 m_random;        // guarded by m_mutex
    std::vector<Quote> m_quotes;  // guarded by m_mutex
};

}  // namespace kq::localmarket
