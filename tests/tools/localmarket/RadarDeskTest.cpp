/*
 * Feeds hand-made and simulated trades to a RadarDesk and checks which kind of mark, if any, each
 * call to mark() returns. The first test gives every rule a fresh desk, so trades from one block
 * cannot count towards another. The second sends ten simulated minutes through a single desk and
 * bounds how often each kind appears. Sizes and loop lengths in the first test come mostly from
 * the fixture's RadarTerms, so they follow a change of the defaults.
 */
#include "localmarket/RadarDesk.h"

#include "localmarket/MarketSimulation.h"
#include "localmarket/SecurityUniverse.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace kq::localmarket {
namespace {

using Tick = DayTicks::Tick;

// Returns the number of securities when none has the type, so a caller must check the result
// before indexing with it.
size_t indexOfType(const SecurityUniverse& universe, char type) {
    for (size_t i = 0; i < universe.securities().size(); ++i) {
        if (universe.securities()[i].type == type) return i;
    }
    return universe.securities().size();
}

Tick tradeAt(int32_t second, float price, int32_t shares, int8_t flag) {
    Tick tick;
    // Frame time counts two-second steps: 10:00:00 is second 36000 and becomes 18000, and second
    // 36001 lands in the same frame. Halving also keeps a whole day within uint16_t, at most
    // 43199.
    tick.frameTime = static_cast<uint16_t>(second / 2);
    tick.price = price;
    tick.shares = shares;
    tick.turnover = price * static_cast<float>(shares);
    tick.flag = flag;
    return tick;
}

class RadarDeskTest : public ::testing::Test {
protected:
    SecurityUniverse m_universe = SecurityUniverse::generate(7);
    RadarTerms m_terms;
};

TEST_F(RadarDeskTest, EachRuleMarksItsKindAndOnlyStocksAndFuturesAreMarked) {
    const size_t stock = indexOfType(m_universe, 'A');
    const size_t index = indexOfType(m_universe, 'I');
    ASSERT_LT(stock, m_universe.securities().size());
    ASSERT_LT(index, m_universe.securities().size());
    const int32_t t0 = 10 * 3600;
    {
        RadarDesk desk(m_universe, m_terms);
        // The trade is exactly bigStock shares, so the threshold itself has to count as big.
        const auto big = desk.mark(stock, tradeAt(t0, 10.0f, m_terms.bigStock, 0));
        ASSERT_TRUE(big);
        EXPECT_EQ(big->id, RadarDesk::kBigTrades);
        EXPECT_FALSE(desk.mark(index, tradeAt(t0, 10.0f, m_terms.bigStock, 0)));
        EXPECT_FALSE(desk.mark(stock, tradeAt(t0, 10.0f, 100, 0)));
    }
    {
        RadarDesk desk(m_universe, m_terms);
        std::vector<uint16_t> kinds;
        // All runLength trades share one frame, price and flag. The list must hold a single entry,
        // so a mark before the run is complete that repeats, or a mark of another kind, fails.
        for (int32_t i = 0; i < m_terms.runLength; ++i) {
            if (const auto marked = desk.mark(stock, tradeAt(t0 + 2, 10.0f, m_terms.runStock, -1)))
                kinds.push_back(marked->id);
        }
        EXPECT_EQ(kinds, std::vector<uint16_t>{RadarDesk::kRunsOfBuysOrSells});
    }
    {
        RadarDesk desk(m_universe, m_terms);
        std::vector<uint16_t> kinds;
        // Goes five trades past denseStock within one frame, yet expects one mark: the desk must
        // not report the same burst again.
        for (int32_t i = 0; i < m_terms.denseStock + 5; ++i) {
            if (const auto marked = desk.mark(stock, tradeAt(t0 + 2, 10.0f, 100, 0)))
                kinds.push_back(marked->id);
        }
        EXPECT_EQ(kinds, std::vector<uint16_t>{RadarDesk::kDenseTrades});
    }
    {
        RadarDesk desk(m_universe, m_terms);
        std::vector<uint16_t> kinds;
        // The inclusive bound gives rapidPeriod + 1 trades, one a minute. Only the last moves,
        // from 10.0 to 10.5 or 5%, exactly rapidPeriod minutes after the first.
        for (int32_t minute = 0; minute <= m_terms.rapidPeriod; ++minute) {
            const float price = minute == m_terms.rapidPeriod ? 10.5f : 10.0f;
            if (const auto marked = desk.mark(stock, tradeAt(t0 + minute * 60, price, m_terms.rapidStock, 0)))
                kinds.push_back(marked->id);
        }
        EXPECT_EQ(kinds, std::vector<uint16_t>{RadarDesk::kRapidMoves});
    }
}

TEST_F(RadarDeskTest, TheSimulationGivesEveryKindAFewTimesAMinute) {
    RadarDesk desk(m_universe, m_terms);
    MarketSimulation simulation(m_universe, 7);
    std::vector<size_t> open;
    for (size_t i = 0; i < m_universe.securities().size(); ++i) {
        if (m_universe.securities()[i].exchange == SecurityUniverse::Exchange::HongKong) open.push_back(i);
    }
    constexpr int32_t kMinutes = 10;
    std::map<uint16_t, int> kinds;
    // The local market's default rate: two trades a second for every security in a session.
    for (int32_t second = 0; second < kMinutes * 60; ++second) {
        for (size_t k = 0; k < 2 * open.size(); ++k) {
            const size_t index = simulation.step(open);
            const auto quote = simulation.quote(index);
            Tick tick =
                tradeAt(10 * 3600 + second, quote.last, static_cast<int32_t>(quote.lastShares),
                        static_cast<int8_t>(quote.direction != 0 ? -quote.direction : (k % 2 ? -1 : 1)));
            // Replaces the turnover from tradeAt, which used the share count after its cast to
            // int32_t.
            tick.turnover = quote.lastShares * quote.last;
            if (const auto marked = desk.mark(index, tick)) ++kinds[marked->id];
        }
    }
    for (const uint16_t kind : {RadarDesk::kBigTrades, RadarDesk::kDenseTrades, RadarDesk::kRapidMoves,
                                RadarDesk::kRunsOfBuysOrSells}) {
        SCOPED_TRACE(kind);
        // A kind that was never marked reads as 0 from the map and fails here. The accepted range
        // is 10 to 600 marks over all securities together.
        EXPECT_GE(kinds[kind], kMinutes) << kinds[kind] << " in " << kMinutes << " minutes";
        EXPECT_LE(kinds[kind], kMinutes * 60) << kinds[kind] << " in " << kMinutes << " minutes";
    }
}

}  // namespace
}  // namespace kq::localmarket
