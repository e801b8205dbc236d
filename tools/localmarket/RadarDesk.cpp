/*
 * Sorts single trades into signal kinds by size, density, price movement and runs in one
 * direction, and writes the thresholds out as XML. mark() keeps one State per security and updates
 * it trade by trade, so trades have to arrive in time order. The kind constants serve both as the
 * wIndex of a term and as the id of a marked tick, which ties the file to the feed.
 */
#include "localmarket/RadarDesk.h"

#include "localmarket/DataRootWriter.h"

#include <cmath>
#include <cstdio>

namespace kq::localmarket {

namespace {

std::string radarNumber(double value) {
    char text[32];
    // Six significant digits are kept, with an exponent for large values: 180000 stays as it is,
    // while 3300000 becomes 3.3e+06.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

// States share the universe's indices and are sized once, here. The universe is held by reference
// and has to outlive the desk.
RadarDesk::RadarDesk(const SecurityUniverse& universe, Terms terms)
    : m_universe(universe), m_terms(terms), m_states(universe.securities().size()) {}

std::string RadarDesk::termsXml(const Terms& t) {
    const auto term = [](uint16_t kind, const std::string& body) {
        return "  <term>\r\n    <wIndex>" + std::to_string(kind) + "</wIndex>\r\n" + body + "  </term>\r\n";
    };
    const auto field = [](const char* name, double value) {
        return std::string("    <") + name + ">" + radarNumber(value) + "</" + name + ">\r\n";
    };
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<terms>\r\n" +
           term(kBigTrades, field("Stock", t.bigStock) + field("StockTurnover", t.bigTurnover) +
                                field("Future", t.bigFuture)) +
           term(kDenseTrades, field("Stock", t.denseStock) + field("Future", t.denseFuture)) +
           term(kRapidMoves, field("Period", t.rapidPeriod) + field("Percent", t.rapidPercent) +
                                 field("Stock", t.rapidStock) + field("StockTurnover", t.rapidTurnover) +
                                 field("Future", t.rapidFuture)) +
           term(kRunsOfBuysOrSells, field("Lxcs", t.runLength) + field("Stock", t.runStock) +
                                        field("StockTurnover", t.runTurnover) +
                                        field("Future", t.runFuture)) +
           "</terms>\r\n";
}

// The file states the terms passed here, not those of any desk, so pass the same ones to the
// constructor to keep file and marks in agreement.
bool RadarDesk::writeTerms(const std::filesystem::path& root, std::string* error, const Terms& terms) {
    const std::string text = termsXml(terms);
    return DataRootWriter::put(root / kTermsFile, Bytes(text.begin(), text.end()), error);
}

bool RadarDesk::sizeable(bool future, const DayTicks::Tick& trade, int32_t stock, float turnover,
                         int32_t contracts) const {
    // Futures are judged by contracts alone; for a stock, either enough shares or enough turnover
    // will do.
    return future ? trade.shares >= contracts : (trade.shares >= stock || trade.turnover >= turnover);
}

std::optional<DayTicks::Tick> RadarDesk::mark(size_t index, const DayTicks::Tick& trade) {
    if (index >= m_states.size()) return std::nullopt;
    const char type = m_universe.securities()[index].type;
    if (type != 'A' && type != 'F') return std::nullopt;
    const bool future = type == 'F';
    State& state = m_states[index];

    // Every rule keeps its state on every trade, whichever kind the trade is given.
    const int32_t minute = static_cast<int32_t>(trade.frameTime) * 2 / 60;
    // The stored minute starts at -1, so a security's first trade always enters here and gives
    // minuteOpens its first price. Minutes without a trade add no entry.
    if (minute != state.minute) {
        state.minute = minute;
        state.tradesThisMinute = 0;
        state.minuteOpens.push_back(trade.price);
        if (state.minuteOpens.size() > static_cast<size_t>(m_terms.rapidPeriod) + 1)
            state.minuteOpens.erase(state.minuteOpens.begin());
    }
    ++state.tradesThisMinute;
    // Equality, not "at least", lets only one trade a minute qualify, the 140th by default.
    const bool dense = state.tradesThisMinute == (future ? m_terms.denseFuture : m_terms.denseStock);

    bool run = false;
    if (trade.flag != 0 &&
        sizeable(future, trade, m_terms.runStock, m_terms.runTurnover, m_terms.runFuture)) {
        // With a run length of 12, the twelfth sizeable trade of one direction qualifies and
        // counting starts afresh, so the next is the twenty-fourth. An opposite trade restarts at
        // 1, a smaller directed one at 0, and a trade with flag 0 changes nothing.
        state.runCount = trade.flag == state.runFlag ? state.runCount + 1 : 1;
        state.runFlag = trade.flag;
        if (state.runCount == m_terms.runLength) {
            run = true;
            state.runCount = 0;
        }
    } else if (trade.flag != 0) {
        state.runCount = 0;
    }

    bool rapid = false;
    const float before = state.minuteOpens.front();
    // With a period of 3, four minute opens are needed before the oldest is a fair base. A move
    // from 100 to 100.3 is 0.3 percent and passes the default 0.25; rapidMinute then bars a second
    // signal in the same minute.
    if (state.minuteOpens.size() > static_cast<size_t>(m_terms.rapidPeriod) && before > 0 &&
        state.rapidMinute != minute &&
        sizeable(future, trade, m_terms.rapidStock, m_terms.rapidTurnover, m_terms.rapidFuture) &&
        std::fabs(trade.price - before) / before * 100.0f >= m_terms.rapidPercent) {
        rapid = true;
        state.rapidMinute = minute;
    }

    const bool big = sizeable(future, trade, m_terms.bigStock, m_terms.bigTurnover, m_terms.bigFuture);
    uint16_t kind = 0;
    // One kind per trade, in this order of precedence, which is not the numeric one. A run, rapid
    // or dense signal that loses here is not held over for the next trade.
    if (big) {
        kind = kBigTrades;
    } else if (run) {
        kind = kRunsOfBuysOrSells;
    } else if (rapid) {
        kind = kRapidMoves;
    } else if (dense) {
        kind = kDenseTrades;
    }
    if (kind == 0) return std::nullopt;
    DayTicks::Tick marked = trade;
    // Only the copy's id is replaced; the caller's tick keeps its number.
    marked.id = kind;
    return marked;
}

}  // namespace kq::localmarket
