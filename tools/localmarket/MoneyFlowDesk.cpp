#include "localmarket/MoneyFlowDesk.h"

#include "localmarket/FuturesDesk.h"
#include "localmarket/Wire.h"
#include "peers/FrameBuilder.h"

#include <algorithm>

namespace kq::localmarket {

namespace {

using peers::FrameBuilder;

// Shares of the turnover by order size, super-large first.
constexpr double kClassShare[4] = {0.32, 0.26, 0.24, 0.18};

uint64_t mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

FrameBuilder& writeRow(FrameBuilder& frame, const MoneyFlowDesk::Row& row) {
    frame.u16(row.time);
    for (const float value : row.inflow)
        frame.f32(value);
    for (const float value : row.outflow)
        frame.f32(value);
    return frame;
}

}  // namespace

MoneyFlowDesk::MoneyFlowDesk(const SecurityUniverse& universe, const MarketSimulation& simulation,
                             const DayTicks& ticks, const MarketHours& hours, uint32_t seed)
    : m_universe(universe), m_simulation(simulation), m_ticks(ticks), m_hours(hours), m_seed(seed) {}

bool MoneyFlowDesk::isQuiet(std::string_view code) {
    return std::find(std::begin(kQuietCodes), std::end(kQuietCodes), code) != std::end(kQuietCodes);
}

size_t MoneyFlowDesk::orderClass(float price, float turnover) {
    // The stock page's table (CHistoryFile::moneyFlowLevel): a change there is a change here.
    struct Bounds {
        float superLarge;
        float large;
        float medium;
    };
    const Bounds bounds = price >= 20  ? Bounds{1000000, 500000, 200000}
                          : price >= 5 ? Bounds{750000, 400000, 150000}
                                       : Bounds{500000, 300000, 100000};
    if (turnover >= bounds.superLarge) return 0;
    if (turnover >= bounds.large) return 1;
    if (turnover >= bounds.medium) return 2;
    return 3;
}

double MoneyFlowDesk::draw(size_t index, int64_t a, int64_t b, int64_t c) const {
    uint64_t x = mix(m_seed ^ (static_cast<uint64_t>(index) << 32));
    x = mix(x ^ static_cast<uint64_t>(a));
    x = mix(x ^ static_cast<uint64_t>(b));
    x = mix(x ^ static_cast<uint64_t>(c));
    return static_cast<double>(x >> 11) / 9007199254740992.0;
}

MoneyFlowDesk::Row MoneyFlowDesk::rowOf(size_t index, double amount, int64_t day, int64_t minute) const {
    Row row;
    if (isQuiet(m_universe.securities().at(index).code)) return row;
    // A lean of the day, the same all day, and a swing of the minute around it.
    const double lean = (draw(index, day, -1, 0) - 0.5) * 0.2;
    for (size_t k = 0; k < 4; ++k) {
        const double part = amount * kClassShare[k] * (0.6 + 0.8 * draw(index, day, minute, 10 + k));
        const double in = 0.5 + lean + (draw(index, day, minute, 20 + k) - 0.5) * 0.3;
        row.inflow[k] = static_cast<float>(part * std::clamp(in, 0.05, 0.95));
        row.outflow[k] = static_cast<float>(part - row.inflow[k]);
    }
    return row;
}

std::vector<MoneyFlowDesk::Row> MoneyFlowDesk::dayRows(size_t index) const {
    const auto& security = m_universe.securities().at(index);
    const auto now = m_hours.now(security.exchange);
    // A security that lists on the next trading day trades only in the grey market's session.
    const std::vector<MarketHours::Session> sessions =
        listsTomorrow(security) ? std::vector<MarketHours::Session>{MarketHours::kGreyMarketSession}
                                : MarketHours::scheduleOf(security.exchange).sessions;
    if (now.phase == MarketHours::Phase::PreOpen || sessions.empty()) {
        return {};
    }
    if (security.type != 'I') return tickRows(index, sessions, now.secondsOfDay);
    // An index keeps no turnover of its own and trades about 300 million a minute.
    const double turnover = m_simulation.quote(index).turnover;
    std::vector<int32_t> minutes;
    for (const auto& session : sessions) {
        for (int32_t t = session.open; t < session.close && t <= now.secondsOfDay; t += 60)
            minutes.push_back(t);
    }
    if (minutes.empty()) return {};
    const double perMinute = turnover > 0 ? turnover / static_cast<double>(minutes.size()) : 3.0e8;
    std::vector<Row> rows;
    rows.reserve(minutes.size());
    double drawn = 0;
    for (const int32_t t : minutes) {
        Row row = rowOf(index, perMinute, now.date, t / 60);
        row.time = static_cast<uint16_t>(t / 3600 * 100 + t / 60 % 60);
        for (size_t k = 0; k < 4; ++k)
            drawn += static_cast<double>(row.inflow[k]) + row.outflow[k];
        rows.push_back(row);
    }
    // The rows split the turnover the index's quote carries, so that its money flow and its page give it the
    // same day's turnover.
    if (turnover > 0 && drawn > 0) {
        const double scale = turnover / drawn;
        for (auto& row : rows) {
            for (size_t k = 0; k < 4; ++k) {
                row.inflow[k] = static_cast<float>(row.inflow[k] * scale);
                row.outflow[k] = static_cast<float>(row.outflow[k] * scale);
            }
        }
    }
    return rows;
}

std::vector<MoneyFlowDesk::Row> MoneyFlowDesk::tickRows(size_t index,
                                                        const std::vector<MarketHours::Session>& sessions,
                                                        int32_t secondsOfDay) const {
    std::vector<Row> rows;
    // The day's ticks are read where they are kept: a ranking asks for every stock's day at once.
    m_ticks.read(
        index, [&](std::span<const DayTicks::Tick> ticks) { rows = rowsOf(ticks, sessions, secondsOfDay); });
    return rows;
}

std::vector<MoneyFlowDesk::Row> MoneyFlowDesk::rowsOf(std::span<const DayTicks::Tick> ticks,
                                                      const std::vector<MarketHours::Session>& sessions,
                                                      int32_t secondsOfDay) {
    // Money flows only through trades: a stock that has not traded today has no rows, whatever the hour.
    if (ticks.empty()) return {};
    const auto secondsOf = [](const DayTicks::Tick& tick) {
        return static_cast<int32_t>(tick.frameTime) * 2;
    };
    // The page's minutes reach its latest trade or its market's time, whichever is later.
    const int32_t limit = std::max(secondsOfDay, secondsOf(ticks.back()));
    std::vector<int32_t> minutes;
    for (const auto& session : sessions) {
        for (int32_t t = session.open; t <= session.close && t <= limit; t += 60)
            minutes.push_back(t);
    }
    if (minutes.empty()) return {};
    std::vector<Row> rows(minutes.size());
    for (size_t i = 0; i < minutes.size(); ++i)
        rows[i].time = static_cast<uint16_t>(minutes[i] / 3600 * 100 + minutes[i] / 60 % 60);
    // Every simulated trade is an automatch, which the page counts. Trades are made within the sessions, so
    // a trade belongs to the first minute at or after it; the page keeps one a minute past the last minute
    // at most, and sums each in single precision as it comes.
    size_t k = 0;
    for (const DayTicks::Tick& tick : ticks) {
        // A trade on neither side is neither inflow nor outflow.
        if (tick.flag == 0) continue;
        const int32_t t = secondsOf(tick);
        while (k + 1 < minutes.size() && minutes[k] < t)
            ++k;
        if (t > minutes[k] + (k + 1 == minutes.size() ? 60 : 0)) continue;
        const size_t level = orderClass(tick.price, tick.turnover);
        float& flow = tick.flag < 0 ? rows[k].inflow[level] : rows[k].outflow[level];
        flow = static_cast<float>(static_cast<double>(flow) + tick.turnover);
    }
    return rows;
}

bool MoneyFlowDesk::listsTomorrow(const SecurityUniverse::Security& security) {
    const auto& unlisted = FuturesDesk::unlistedGreyMarketCodes();
    return std::find(unlisted.begin(), unlisted.end(), security.code) != unlisted.end();
}

std::vector<MoneyFlowDesk::Row> MoneyFlowDesk::historyRows(size_t index) const {
    const auto& security = m_universe.securities().at(index);
    if (listsTomorrow(security)) return std::vector<Row>(3);
    const auto now = m_hours.now(security.exchange);
    // A day's turnover of the security: a few million shares' worth at its previous close.
    const double daily =
        std::max(1.0, static_cast<double>(security.previousClose)) * 4.0e6 * (0.5 + draw(index, 0, 0, 1));
    std::vector<Row> totals(3);
    const int ends[3] = {3, 5, kHistoryDays};
    for (int day = 1; day <= kHistoryDays; ++day) {
        const Row one =
            rowOf(index, daily * (0.6 + 0.8 * draw(index, now.date, day, 2)), now.date - day, day);
        for (size_t r = 0; r < 3; ++r) {
            if (day > ends[r]) continue;
            for (size_t k = 0; k < 4; ++k) {
                totals[r].inflow[k] += one.inflow[k];
                totals[r].outflow[k] += one.outflow[k];
            }
        }
    }
    return totals;
}

std::vector<Bytes> MoneyFlowDesk::answer(int16_t type, ByteView frame) const {
    // 17 bytes: head, code (11).
    if (frame.size() < 17) return {};
    const std::string code = Wire::textAt(frame, 6, 11);
    const auto* security = m_universe.find(code);
    if (!security || security->type != 'I') return {};
    const auto index = static_cast<size_t>(security - m_universe.securities().data());
    const auto rows = dayRows(index);
    if (type == kTypeMarketFlow) {
        FrameBuilder reply(kTypeMarketFlowReply);
        reply.fixedText(code, 11).i16(static_cast<int16_t>(rows.size()));
        for (const auto& row : rows)
            writeRow(reply, row);
        return {reply.build()};
    }
    Row sum;
    for (const auto& row : rows) {
        sum.time = row.time;
        for (size_t k = 0; k < 4; ++k) {
            sum.inflow[k] += row.inflow[k];
            sum.outflow[k] += row.outflow[k];
        }
    }
    FrameBuilder reply(kTypeMarketSumReply);
    reply.fixedText(code, 11);
    return {writeRow(reply, sum).build()};
}

std::vector<Bytes> MoneyFlowDesk::history(ByteView frame) const {
    // Head 14 bytes: data type, count; then 11-byte codes.
    const int32_t count = Wire::int32At(frame, 10);
    std::vector<Bytes> frames;
    for (int32_t i = 0; i < count && 14 + static_cast<size_t>(i + 1) * 11 <= frame.size(); ++i) {
        const auto* security = m_universe.find(Wire::textAt(frame, 14 + static_cast<size_t>(i) * 11, 11));
        if (!security) continue;
        const auto index = static_cast<size_t>(security - m_universe.securities().data());
        FrameBuilder reply(kTypeHistoryReply);
        reply.fixedText(security->code, 11);
        for (const auto& row : historyRows(index))
            writeRow(reply, row);
        frames.push_back(reply.build());
    }
    return frames;
}

}  // namespace kq::localmarket
