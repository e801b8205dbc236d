/*
 * Turns a stream of trades into one bar per trading minute and finishes the bars only when they
 * are read. The clock, moved by the owner or by a charted tick, lays out raw minutes, and each
 * tick is merged into the minute at or after the last one used. Ticks that come before their
 * minute exists are kept and replayed when the layout grows. Reading fills empty prices from the
 * minute before and adds running sums and averages, starting at the first minute marked as
 * changed, so a change to a raw minute has to be marked.
 */
#include "marketdata/model/TimeSharingSeries.h"

#include "foundation/Tools.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/records/ItemTradeTick.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kq {

namespace {

// `time` snapped into trading time; see CHistoryFile::fixTime2TradeTime.
int32_t snapped(int32_t time, const TimeSharingSeries::SessionList& sessions) {
    // Sessions are half-open here, so a close lies outside its own session. With 09:30-11:30 and
    // 13:00-15:00, both 11:30 and 12:59 give 11:29:59, while 09:00 gives 09:30.
    for (const VQMinutesTime& session : sessions) {
        if (session.open() <= time && time < session.close()) {
            return time;
        }
    }
    for (size_t i = 0; i < sessions.size(); ++i) {
        if (time < sessions[i].open()) {
            return sessions[i].open();
        }
        const bool last = i + 1 == sessions.size();
        if (time >= sessions[i].close() && (last || time < sessions[i + 1].open())) {
            return sessions[i].close() - 1;
        }
    }
    return time;
}

}  // namespace

// The last close and the first minute are read from m_sessions after the list was moved into it,
// so m_sessions has to stay declared before them. Without sessions no minute is ever laid out and
// bars() stays empty.
TimeSharingSeries::TimeSharingSeries(SessionList sessions, int32_t date, float carry, bool index,
                                     bool trimAfterLastTrade)
    : m_sessions(std::move(sessions)),
      m_date(date),
      m_carry(carry),
      m_index(index),
      m_trimAfterLastTrade(trimAfterLastTrade),
      m_lastClose(m_sessions.empty() ? 0 : m_sessions.back().close()),
      m_nextTime(m_sessions.empty() ? 0 : m_sessions.front().open()) {
    m_slots.reserve(kSlotCapacity);
}

void TimeSharingSeries::setClock(int32_t seconds) {
    if (seconds <= m_limit) {
        return;
    }
    m_limit = seconds;
    const size_t before = m_slots.size();
    while (m_nextSession < m_sessions.size() && m_nextTime <= m_limit) {
        DayBarDiao& slot = m_slots.emplace_back();
        slot.setDate(m_date);
        slot.setTime(Tools::totalSeconds2HHmmss(m_nextTime));
        m_nextTime += kMinute;
        // The close gets a minute of its own because the test is "greater than": 09:30 to 11:30
        // makes 121 slots, and only then does the layout jump to 13:00.
        if (m_nextTime > m_sessions[m_nextSession].close() && ++m_nextSession < m_sessions.size()) {
            m_nextTime = m_sessions[m_nextSession].open();
        }
    }
    if (m_slots.size() == before || !m_pending) {
        return;
    }
    // New minutes: the ticks that found none are poured again from where they stood.
    Pending pending = std::move(*m_pending);
    // Cleared before the replay, because pour adds to a waiting list that exists; a tick that
    // still finds no minute then starts a new one.
    m_pending.reset();
    m_position = pending.position;
    if (pending.lastSlot) {
        // No slot was added since the copy was taken, so this is still the minute it came from.
        // Restoring it takes out whatever the waiting ticks merged there, which the replay would
        // otherwise count twice.
        m_slots[before - 1] = *pending.lastSlot;
        markChanged(before - 1);
    }
    markChanged(m_position);
    for (const Tick& tick : pending.ticks) {
        pour(tick);
    }
}

void TimeSharingSeries::addTick(const ItemTradeTick& tick) {
    addTick(Tools::HHmmss2TotalSections(tick.time()), tick.price(), tick.shares(), tick.turnover(),
            CMarket::isChartingTradeType(tick.type()));
}

void TimeSharingSeries::addTick(int32_t seconds, float price, double shares, double turnover, bool charted) {
    if (!m_hasFirstPrice) {
        m_hasFirstPrice = true;
        m_firstPrice = price;
        // Every minute before the first trade may take its price.
        markChanged(0);
    }
    if (!charted) {
        return;
    }
    // A charted tick moves the clock too, so a minute inside a session exists before its tick is
    // poured.
    setClock(seconds);
    pour({seconds, price, shares, turnover});
}

void TimeSharingSeries::pour(const Tick& tick) {
    if (m_pending) {
        m_pending->ticks.push_back(tick);
    }
    if (m_slots.empty()) {
        if (!m_pending) {
            m_pending = Pending{0, std::nullopt, {tick}};
        }
        return;
    }
    const size_t before = m_position;
    // The position only moves forward: a tick stamped 10:04:50 joins the 10:05 minute if that was
    // the last one used.
    const bool ranPast = advance(m_slots, m_position, tick.seconds, m_sessions);
    if (ranPast && tick.seconds <= m_lastClose && !m_pending) {
        // Minutes laid out later may take this tick and those after it.
        m_pending = Pending{before, m_slots.back(), {tick}};
    }
    DayBarDiao& slot = m_slots[m_position];
    // Prints after the final close (closing auction, late reports) belong to the day's last minute.
    if (tick.seconds < Tools::HHmmss2TotalSections(slot.time()) + kMinute ||
        (!m_sessions.empty() && tick.seconds > m_lastClose)) {
        mergeTick(slot, tick.price, tick.shares, tick.turnover);
        markChanged(m_position);
    }
}

const TimeSharingSeries::Bars& TimeSharingSeries::bars() {
    size_t count = m_slots.size();
    // These indices print no empty minutes after their last value.
    if (m_trimAfterLastTrade && m_hasFirstPrice) {
        count = std::min(count, m_position + 1);
    }
    m_bars.resize(count);
    m_shareSums.resize(count);
    m_turnoverSums.resize(count);
    m_priceSums.resize(count);
    const float firstCarry = m_carry > 0 ? m_carry : (m_hasFirstPrice ? m_firstPrice : m_carry);
    // Carried prices and sums build on the minute before, so one changed minute makes all later
    // ones stale.
    for (size_t i = std::min(m_valid, count); i < count; ++i) {
        DayBarDiao bar = m_slots[i];
        fillFromCarry(bar, i == 0 ? firstCarry : m_bars[i - 1].close());
        const double shareSum = (i == 0 ? 0 : m_shareSums[i - 1]) + bar.share();
        const double turnoverSum = (i == 0 ? 0 : m_turnoverSums[i - 1]) + bar.turnover();
        const double priceSum = (i == 0 ? 0 : m_priceSums[i - 1]) + bar.close();
        bar.setPrice(bar.close());
        double avg = bar.price();
        // An index averages the closes so far, carried ones included: 100 and 102 give 101. Others
        // divide turnover by shares: 100 shares at 10 and 300 at 12 give 4600 / 400 = 11.5. Before
        // any shares trade, the average is the price itself.
        if (m_index) {
            avg = priceSum / static_cast<double>(i + 1);
        } else if (shareSum > 0) {
            avg = turnoverSum / shareSum;
        }
        bar.setAvg(std::isfinite(avg) ? static_cast<float>(avg) : bar.price());
        bar.setVolume(static_cast<float>(bar.share()));
        bar.setAmount(static_cast<float>(bar.turnover()));
        m_shareSums[i] = shareSum;
        m_turnoverSums[i] = turnoverSum;
        m_priceSums[i] = priceSum;
        m_bars[i] = bar;
    }
    m_valid = count;
    return m_bars;
}

void TimeSharingSeries::mergeTick(DayBarDiao& slot, float price, double shares, double turnover) {
    if (slot.open() <= 0) {
        slot.setOpen(price);
    }
    if (slot.high() < price) {
        slot.setHigh(price);
    }
    // A low of 0 means not set yet; without that test no positive price could ever replace it.
    if (slot.low() == 0 || slot.low() > price) {
        slot.setLow(price);
    }
    slot.setClose(price);
    slot.setShare(slot.share() + shares);
    slot.setTurnover(slot.turnover() + turnover);
}

void TimeSharingSeries::fillFromCarry(DayBarDiao& bar, float carry) {
    if (bar.open() <= 0) {
        bar.setOpen(carry);
    }
    if (bar.high() <= 0) {
        bar.setHigh(carry);
    }
    if (bar.low() <= 0) {
        bar.setLow(carry);
    }
    if (bar.close() <= 0) {
        bar.setClose(carry);
    }
    if (bar.avgPrice() <= 0) {
        bar.setAvgPrice(carry);
    }
}

bool TimeSharingSeries::advance(const Bars& slots, size_t& position, int32_t seconds,
                                const SessionList& sessions) {
    // Only the starting minute is snapped. From the 11:30 slot a tick at 11:45 moves on to 13:00,
    // or stays put with true returned while 13:00 is not laid out.
    int32_t start = snapped(Tools::HHmmss2TotalSections(slots[position].time()), sessions);
    while (seconds >= start + kMinute) {
        if (position + 1 >= slots.size()) {
            return true;
        }
        ++position;
        start = Tools::HHmmss2TotalSections(slots[position].time());
    }
    return false;
}

}  // namespace kq
