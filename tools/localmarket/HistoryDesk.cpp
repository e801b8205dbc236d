/*
 * Answers binary requests for day bars, minute bars and item history, each with one packed frame.
 * answer picks the handler by type; the handler reads the code from the frame, looks up the
 * security and takes its day bars from dayBars, which decodes them anew on each call. Minute bars
 * are not stored either: minuteBars draws them from a single day bar with a random generator
 * seeded by code and date. tradingSignals works from the same day bars but returns JSON, so an
 * edit made through m_dayBarEdit shows in all of these results.
 */
#include "localmarket/HistoryDesk.h"

#include "localmarket/WireCodes.h"
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>

#include "localmarket/DataRootWriter.h"
#include "localmarket/MarketHours.h"
#include "localmarket/Wire.h"
#include "peers/FrameBuilder.h"
#include "platform/MarketClock.h"

namespace kq::localmarket {

namespace {

using peers::FrameBuilder;
using Exchange = SecurityUniverse::Exchange;

// Request fields at the offsets of their byte tables (head included): the code, then the held range.
constexpr size_t kCodeOffset = 6;
constexpr size_t kDayBeginOffset = 22;
constexpr size_t kDayEndOffset = 26;
constexpr size_t kMinutePeriodOffset = 21;
constexpr size_t kMinuteBeginOffset = 26;
constexpr size_t kMinuteEndOffset = 30;
constexpr size_t kItemHistoryTypeOffset = 17;
// The item-history request's kind of history that means day bars.
constexpr int32_t kItemHistoryDays = 0;
// The one grouped period minuteHistory accepts; any other value in a request is answered with
// one-minute bars.
constexpr int32_t kQuarterHour = 15;

// The default for the today callback. The parameter is there only to fit its signature: all
// exchanges get the same day.
int32_t chinaToday(Exchange) {
    return MarketClock::today();
}

// Trading sessions in minutes since midnight.
struct Session {
    int open;
    int close;
};

// The schedule counts in seconds: an opening at 34200 becomes minute 570, which is 09:30.
std::vector<Session> sessionsOf(Exchange exchange) {
    std::vector<Session> minutes;
    for (const auto& session : MarketHours::scheduleOf(exchange).sessions)
        minutes.push_back({session.open / 60, session.close / 60});
    return minutes;
}

// Where the held part ends among `dates`: the index after the held end date, or 0 (everything) when the
// client holds nothing or ends on a date this history does not have.
template <typename Bar>
size_t firstMissing(const std::vector<Bar>& bars, int32_t heldEnd) {
    if (heldEnd <= 0)
        return 0;
    // With three bars and the second one's date held, the result is 2 and only the last bar is
    // sent. If the newest is held, the result equals the size and the reply carries none, so the
    // count the callers subtract never goes negative.
    for (size_t i = 0; i < bars.size(); ++i) {
        if (bars[i].date == heldEnd)
            return i + 1;
    }
    return 0;
}

// Four bytes of date, four floats and two doubles make 4 + 16 + 16 = 36 bytes, the size of the
// records that dayBars reads.
FrameBuilder& dayBar36(FrameBuilder& frame, const HistoryDesk::DayBar& bar) {
    return frame.i32(bar.date).f32(bar.open).f32(bar.high).f32(bar.low).f32(bar.close).f64(bar.share).f64(
        bar.turnover);
}

}  // namespace

// An empty function is replaced here, so m_today can be called without a check.
HistoryDesk::HistoryDesk(const SecurityUniverse& universe, std::function<int32_t(Exchange)> today)
    : m_universe(universe), m_today(today ? std::move(today) : chinaToday) {}

const std::vector<int16_t>& HistoryDesk::requestTypes() {
    static const std::vector<int16_t> types{kTypeDayRequest, kTypeMinuteRequest, kTypeItemHistoryRequest};
    return types;
}

bool HistoryDesk::handles(int16_t type) {
    const auto& types = requestTypes();
    return std::find(types.begin(), types.end(), type) != types.end();
}

// A handled type gives exactly one frame, even for a code that is not known; a type outside
// requestTypes gives no frame at all.
std::vector<Bytes> HistoryDesk::answer(int16_t type, ByteView frame) const {
    if (type == kTypeDayRequest)
        return dayHistory(frame);
    if (type == kTypeMinuteRequest)
        return minuteHistory(frame);
    if (type == kTypeItemHistoryRequest)
        return itemHistory(frame);
    return {};
}

std::vector<HistoryDesk::DayBar> HistoryDesk::dayBars(const SecurityUniverse::Security& security) const {
    const Bytes records = DataRootWriter::dayBars(m_universe, security, m_today(security.exchange));
    std::vector<DayBar> bars;
    bars.reserve(records.size() / 36);
    // The bound leaves out an incomplete record at the end instead of reading past the buffer.
    for (size_t at = 0; at + 36 <= records.size(); at += 36) {
        const ByteView record(records.data() + at, 36);
        // The values are matched to DayBar by position, so its members have to stay in the order
        // of the record.
        bars.push_back({Wire::int32At(record, 0), Wire::at<float>(record, 4), Wire::at<float>(record, 8),
                        Wire::at<float>(record, 12), Wire::at<float>(record, 16),
                        Wire::at<double>(record, 20), Wire::at<double>(record, 28)});
    }
    // Runs last, on the decoded bars, so day, minute and signal results all start from the edited
    // values.
    if (m_dayBarEdit) m_dayBarEdit(security.code, bars);
    return bars;
}

// The period is not part of the seed, so fifteen-minute bars are built from the very one-minute
// bars a client would get for that day. The sequence repeats for the same code and date with a
// given standard library; the distributions may differ in another.
std::vector<HistoryDesk::MinuteBar> HistoryDesk::minuteBars(const SecurityUniverse::Security& security,
                                                            const DayBar& day, int32_t period) {
    std::vector<int> minutes;  // the last minute of every one-minute bar, as today's chart lays them out
    for (const Session& session : sessionsOf(security.exchange)) {
        // Both ends count: a session from 570 to 690 gives 121 minutes.
        for (int t = session.open; t <= session.close; ++t)
            minutes.push_back(t);
    }
    // Must come before the walk, whose last element is read below. The divisions by n - 1 also
    // need two minutes or more, which a session that closes after it opens provides.
    if (minutes.empty())
        return {};
    std::string seedText = security.code + std::to_string(day.date);
    std::seed_seq seed(seedText.begin(), seedText.end());
    std::mt19937 random(seed);
    std::normal_distribution<double> step(0, 1);
    // A walk from the open to the close, stretched into the day's range.
    const size_t n = minutes.size();
    std::vector<double> walk(n);
    double value = 0;
    for (size_t i = 0; i < n; ++i) {
        walk[i] = value;
        value += step(random);
    }
    const double drift = walk.back();
    double lowest = 0;
    double highest = 0;
    for (size_t i = 0; i < n; ++i) {
        // Takes away a growing share of the final value, so the walk is 0 at both ends and only
        // its swing is left.
        walk[i] -= drift * static_cast<double>(i) / static_cast<double>(n - 1);  // ends where it began
        lowest = std::min(lowest, walk[i]);
        highest = std::max(highest, walk[i]);
    }
    // The floor avoids a division by zero when the walk is flat.
    const double span = std::max(highest - lowest, 1e-9);
    const double room = std::max(double{day.high} - double{day.low}, 0.0);
    // Rounding to the grid can step outside the day's range, so the clamp comes after it.
    // std::clamp requires the low not to exceed the high, which edited day bars must respect too.
    const auto onGrid = [&](double price) {
        return static_cast<float>(std::clamp(SecurityUniverse::onGrid(security.exchange, price),
                                             double{day.low}, double{day.high}));
    };
    std::vector<MinuteBar> ones(n);
    const double perMinute = day.share / static_cast<double>(n);
    double previous = day.open;
    for (size_t i = 0; i < n; ++i) {
        // For a day from 10 to 11 with a range of 9.8 to 11.4, the line stands at 10.5 halfway and
        // the room is 1.6. The walk contributes at most half of 0.8 either way, so the price there
        // lies between 10.1 and 10.9.
        const double along = static_cast<double>(i) / static_cast<double>(n - 1);
        const double trend = day.open + (double{day.close} - day.open) * along;
        // The walk's swing spread over half the room, around the line from the open to the close.
        double price = trend + (walk[i] - (lowest + highest) / 2) / span * room / 2;
        // The walk is 0 at both ends, but the middle of its swing need not be, so the formula
        // alone would miss the day's open and close.
        if (i == 0)
            price = day.open;
        if (i + 1 == n)
            price = day.close;
        MinuteBar& bar = ones[i];
        // Hours and minutes as digits: minute 570 becomes 930.
        bar.time = static_cast<uint16_t>(minutes[i] / 60 * 100 + minutes[i] % 60);
        // Each bar opens where the one before it closed, so the series has no gaps; the first
        // opens at the day's open.
        bar.open = onGrid(previous);
        bar.close = onGrid(price);
        bar.high = std::max(bar.open, bar.close);
        bar.low = std::min(bar.open, bar.close);
        // The factor lies between 0.5 and 1.5 and averages 1, so the bars add up to about the
        // day's volume, not exactly to it.
        bar.share = static_cast<int32_t>(
            std::lround(perMinute * (0.5 + std::uniform_real_distribution<double>(0, 1)(random))));
        bar.turnover = static_cast<float>(bar.share * double{bar.close});
        previous = price;
    }
    if (period <= 1)
        return ones;
    // Fifteen-minute bars end on the quarter hours after each session's open; the last of a session ends at
    // its close.
    std::vector<MinuteBar> grouped;
    for (const Session& session : sessionsOf(security.exchange)) {
        // A session from 09:30 to 11:30 gives eight bars, stamped 09:45 to 11:30. Were its length
        // no multiple of the period, the last bar would be shorter and stamped with the close.
        for (int end = session.open + period; end - period < session.close; end += period) {
            const int last = std::min(end, session.close);
            MinuteBar bar{};
            bool any = false;
            for (size_t i = 0; i < n; ++i) {
                // The start is exclusive and the end inclusive: the 09:45 bar takes 09:31 to
                // 09:45. The 09:31 bar opens at the 09:30 price, so the grouped day still begins
                // at the day's open.
                if (minutes[i] <= end - period || minutes[i] > last)
                    continue;
                if (!any) {
                    // The first minute supplies the open; later ones only widen the range, replace
                    // the close and add to the sums.
                    bar = ones[i];
                    any = true;
                    continue;
                }
                bar.high = std::max(bar.high, ones[i].high);
                bar.low = std::min(bar.low, ones[i].low);
                bar.close = ones[i].close;
                bar.share += ones[i].share;
                bar.turnover += ones[i].turnover;
            }
            if (!any)
                continue;
            bar.time = static_cast<uint16_t>(last / 60 * 100 + last % 60);
            grouped.push_back(bar);
        }
    }
    return grouped;
}

// Signals sit on fixed positions counted from the first bar, and the range, inclusive at both
// ends, only filters them. Asking for a narrower range therefore does not move them. An unknown
// code gives an empty array.
nlohmann::json HistoryDesk::tradingSignals(const std::string& code, int32_t begin, int32_t end) const {
    nlohmann::json list = nlohmann::json::array();
    const auto* security = m_universe.find(code);
    if (!security)
        return list;
    const std::vector<DayBar> bars = dayBars(*security);
    constexpr size_t kLookAhead = 5;
    // The bound keeps the bar five places ahead inside the list, so the newest five days never
    // carry a signal.
    for (size_t i = kSignalSpacing; i + kLookAhead < bars.size(); i += kSignalSpacing) {
        if (bars[i].date < begin || bars[i].date > end)
            continue;
        // The direction is read from later bars: "B" if the close five bars on is higher, "S" if
        // it is lower or equal.
        const bool rising = bars[i + kLookAhead].close > bars[i].close;
        char price[32];
        std::snprintf(price, sizeof price, "%.2f", double{bars[i].close});
        list.push_back({bars[i].date, rising ? "B" : "S", price, static_cast<int>(kSignalSpacing)});
    }
    return list;
}

// An unknown code still gets a frame, with the code echoed and a count of zero.
std::vector<Bytes> HistoryDesk::dayHistory(ByteView frame) const {
    const std::string code = Wire::textAt(frame, kCodeOffset, kCodeWidth);
    const auto* security = m_universe.find(code);
    std::vector<DayBar> bars = security ? dayBars(*security) : std::vector<DayBar>{};
    (void)Wire::int32At(frame, kDayBeginOffset);
    const size_t from = firstMissing(bars, Wire::int32At(frame, kDayEndOffset));
    // Header: the code and 17 bytes; then 4 bytes, the last-packet flag, the count and the 36-byte bars.
    FrameBuilder reply(kTypeDayReply);
    reply.fixedText(code, kCodeWidth)
        .bytes(Bytes(17, 0))
        .u32(0)
        .u8(1)
        .i32(static_cast<int32_t>(bars.size() - from));
    for (size_t i = from; i < bars.size(); ++i)
        dayBar36(reply, bars[i]);
    return {reply.build()};
}

std::vector<Bytes> HistoryDesk::minuteHistory(ByteView frame) const {
    const std::string code = Wire::textAt(frame, kCodeOffset, kCodeWidth);
    const int32_t period = Wire::int32At(frame, kMinutePeriodOffset) == kQuarterHour ? kQuarterHour : 1;
    (void)Wire::int32At(frame, kMinuteBeginOffset);
    const auto* security = m_universe.find(code);
    std::vector<DayBar> days;
    if (security) {
        days = dayBars(*security);
        const size_t keep = period == 1 ? kOneMinuteDays : kQuarterHourDays;
        // The oldest days are dropped before the held date is looked up. A client whose held end
        // lies before the kept window is thus not matched and receives the whole window.
        if (days.size() > keep)
            days.erase(days.begin(), days.end() - static_cast<std::ptrdiff_t>(keep));
    }
    const size_t from = firstMissing(days, Wire::int32At(frame, kMinuteEndOffset));
    // Header: the code, the price type, the period and 17 bytes; then 4 bytes, the last-packet flag, the
    // number of days and each day: its date, its bar count and its 26-byte bars.
    FrameBuilder reply(kTypeMinuteReply);
    reply.fixedText(code, kCodeWidth)
        .i32(kPriceType)
        .i32(period)
        .bytes(Bytes(17, 0))
        .u32(0)
        .u8(1)
        .i32(static_cast<int32_t>(days.size() - from));
    // Runs only when days is not empty, which implies the security was found, so the dereference
    // below is valid.
    for (size_t d = from; d < days.size(); ++d) {
        const auto bars = minuteBars(*security, days[d], period);
        reply.i32(days[d].date).i32(static_cast<int32_t>(bars.size()));
        for (const MinuteBar& bar : bars) {
            reply.u16(bar.time).f32(bar.open).f32(bar.high).f32(bar.low).f32(bar.close).i32(bar.share).f32(
                bar.turnover);
        }
    }
    return {reply.build()};
}

// The whole day history goes out, with no held range taken into account; another kind of history
// gets a count of zero. The count precedes the last-packet flag here, the reverse of the other two
// replies.
std::vector<Bytes> HistoryDesk::itemHistory(ByteView frame) const {
    const std::string code = Wire::textAt(frame, kCodeOffset, kCodeWidth);
    const auto* security = m_universe.find(code);
    std::vector<DayBar> bars;
    if (security && Wire::int32At(frame, kItemHistoryTypeOffset) == kItemHistoryDays)
        bars = dayBars(*security);
    // The code, 10 bytes, the count, the last-packet flag, then 28-byte bars with single-precision volumes.
    FrameBuilder reply(kTypeItemHistoryReply);
    reply.fixedText(code, kCodeWidth).bytes(Bytes(10, 0)).i32(static_cast<int32_t>(bars.size())).u8(1);
    for (const DayBar& bar : bars) {
        reply.i32(bar.date)
            .f32(bar.open)
            .f32(bar.high)
            .f32(bar.low)
            .f32(bar.close)
            .f32(static_cast<float>(bar.share))
            .f32(static_cast<float>(bar.turnover));
    }
    return {reply.build()};
}

}  // namespace kq::localmarket
