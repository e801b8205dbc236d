#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "localmarket/DayTicks.h"
#include "localmarket/SecurityUniverse.h"

namespace kq::localmarket {

// The radar feed's thresholds, as the terms file states them.
struct RadarTerms {
    int32_t bigStock = 180000;
    int32_t bigFuture = 19;
    float bigTurnover = 3.3e6f;
    int32_t denseStock = 140;
    int32_t denseFuture = 140;
    int16_t rapidPeriod = 3;
    float rapidPercent = 0.25f;
    int32_t rapidStock = 1000;
    float rapidTurnover = 50000.0f;
    int32_t rapidFuture = 1;
    int32_t runLength = 12;
    int32_t runStock = 1000;
    int32_t runFuture = 1;
    float runTurnover = 50000.0f;
};

// The market-wide radar feed of the local market: marks the simulation's trades of stocks and index futures
// with one signal kind each, by the rules of the terms file it writes into the data root, so that the feed
// (10005 open, 11015 pushes) carries only marked trades with the kind in the tick id. Called on the thread
// that moves the market.
class RadarDesk {
public:
    static constexpr const char* kTermsFile = "bin/RadarAlert.xml";
    static constexpr uint16_t kBigTrades = 1;
    static constexpr uint16_t kDenseTrades = 2;
    static constexpr uint16_t kRapidMoves = 4;
    static constexpr uint16_t kRunsOfBuysOrSells = 8;

    using Terms = RadarTerms;

    explicit RadarDesk(const SecurityUniverse& universe, Terms terms = {});

    static std::string termsXml(const Terms& terms = {});
    // Replaces the data root's terms file.
    static bool writeTerms(const std::filesystem::path& root, std::string* error, const Terms& terms = {});

    // The trade of security `index` as the feed carries it (its tick id the kind), or nothing when it earns
    // no kind or is neither a stock nor a future.
    std::optional<DayTicks::Tick> mark(size_t index, const DayTicks::Tick& trade);

private:
    struct State {
        int32_t minute = -1;
        int32_t tradesThisMinute = 0;
        // The price at the start of each of the last minutes, newest last.
        std::vector<float> minuteOpens;
        int8_t runFlag = 0;
        int32_t runCount = 0;
        int32_t rapidMinute = -1;
    };
    bool sizeable(bool future, const DayTicks::Tick& trade, int32_t stock, float turnover,
                  int32_t contracts) const;

    const SecurityUniverse& m_universe;
    Terms m_terms;
    std::vector<State> m_states;
};

}  // namespace kq::localmarket
