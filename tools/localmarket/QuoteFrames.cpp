/*
 * Turns a quote, a trade tick or a single value into the bytes of one quote message. Messages that
 * open with date, time and code start from stamped(), and their functions append the remaining
 * fields; the broker list, the ten-level report, the trade tick and the teletext open differently
 * and build their frames from the start. Nothing is kept between calls. The order and width of the
 * append calls are the wire format, so moving or resizing one shifts everything behind it.
 */
#include "localmarket/QuoteFrames.h"

#include "localmarket/WireCodes.h"
#include "peers/FrameBuilder.h"


namespace kq::localmarket {

using peers::FrameBuilder;

namespace {

constexpr size_t kTeletextWidth = 39;

// The head takes 6 bytes and these fields 19 (4 + 4 + 11), so a stamped message's own fields begin
// at byte 25.
FrameBuilder stamped(int16_t type, const QuoteFrames::Stamp& stamp, std::string_view code) {
    FrameBuilder frame(type);
    frame.i32(stamp.date).i32(stamp.time).fixedText(code, kCodeWidth);
    return frame;
}

}  // namespace

QuoteFrames::Stamp QuoteFrames::at(int32_t date, int32_t secondsOfDay) {
    // Integer division splits the seconds: 34215 gives 9, 30 and 15, so the time is 93015. Halving
    // drops the odd second (17107 here) and keeps a whole day, at most 43199, within 16 bits.
    return {date, secondsOfDay / 3600 * 10000 + secondsOfDay / 60 % 60 * 100 + secondsOfDay % 60,
            static_cast<uint16_t>(secondsOfDay / 2)};
}

Bytes QuoteFrames::lastSnapshot(const Stamp& stamp, std::string_view code,
                                const MarketSimulation::Quote& quote) {
    return stamped(11011, stamp, code).f32(quote.last).f32(quote.volume).f32(quote.turnover).build();
}

Bytes QuoteFrames::floatValue(const Stamp& stamp, std::string_view code, int16_t valueType, float value) {
    return stamped(11007, stamp, code).i16(valueType).f32(value).build();
}

// Same size and layout as floatValue(): only the message type tells the receiver to read the last
// four bytes as an integer.
Bytes QuoteFrames::intValue(const Stamp& stamp, std::string_view code, int16_t valueType, int32_t value) {
    return stamped(11023, stamp, code).i16(valueType).i32(value).build();
}

Bytes QuoteFrames::teletext(std::string_view code, std::string_view message) {
    return FrameBuilder(11024).fixedText(code, kCodeWidth).fixedText(message, kTeletextWidth).build();
}

Bytes QuoteFrames::level1(const Stamp& stamp, std::string_view code, const MarketSimulation::Quote& quote) {
    return stamped(11012, stamp, code)
        .f32(quote.bid[0])
        .f32(quote.bidQuantity[0])
        .f32(quote.ask[0])
        .f32(quote.askQuantity[0])
        .build();
}

Bytes QuoteFrames::levels(const Stamp& stamp, std::string_view code, const MarketSimulation::Quote& quote,
                          size_t count) {
    // Any count but 5 takes the ten-level type, so callers pass 5 or 10. The book goes out column
    // by column, not level by level: five levels make 20 floats and 10 counts, 100 bytes after the
    // first 25.
    FrameBuilder frame = stamped(count == 5 ? 11022 : 11041, stamp, code);
    for (size_t i = 0; i < count; ++i) frame.f32(quote.bid[i]);
    for (size_t i = 0; i < count; ++i) frame.f32(quote.bidQuantity[i]);
    for (size_t i = 0; i < count; ++i) frame.f32(quote.ask[i]);
    for (size_t i = 0; i < count; ++i) frame.f32(quote.askQuantity[i]);
    for (size_t i = 0; i < count; ++i) frame.i16(quote.bidBrokers[i]);
    for (size_t i = 0; i < count; ++i) frame.i16(quote.askBrokers[i]);
    return frame.build();
}

Bytes QuoteFrames::brokers(const Stamp& stamp, std::string_view code, const MarketSimulation::Quote& quote,
                           bool bid) {
    // The time here is the 16-bit one, so stamped(), which writes 32 bits, cannot open this frame.
    FrameBuilder frame(11018);
    frame.i32(stamp.date).u16(stamp.frameTime).fixedText(code, kCodeWidth);
    frame.u8(bid ? 1 : 2);
    for (const int16_t broker : bid ? quote.bidQueue : quote.askQueue) frame.i16(broker);
    return frame.build();
}

Bytes QuoteFrames::reportSnapshotL10(const Stamp& stamp, std::string_view code,
                                     const MarketSimulation::Quote& quote) {
    FrameBuilder frame(11037);
    // The leading integer pushes the date to byte 10, which is why stamped() is not used here
    // either.
    frame.i32(0).i32(stamp.date).i32(stamp.time).fixedText(code, kCodeWidth);
    // The volume ratio under its tag.
    frame.fixedText("LB", 2).f32(quote.volumeRatio).bytes(Bytes(26, 0));
    // Prices start at byte 61: 29 bytes of opening, then a 32-byte block of tag, ratio and zero
    // fill that has to keep its length.
    frame.f32(quote.previousClose).f32(quote.open).f32(quote.high).f32(quote.low).f32(quote.last);
    frame.f32(quote.volume).f32(quote.turnover);
    for (const float value : quote.bid) frame.f32(value);
    for (const float value : quote.bidQuantity) frame.f32(value);
    for (const float value : quote.ask) frame.f32(value);
    for (const float value : quote.askQuantity) frame.f32(value);
    for (const int16_t value : quote.bidBrokers) frame.i16(value);
    for (const int16_t value : quote.askBrokers) frame.i16(value);
    frame.i32(quote.trades);
    return frame.build();
}

// The id is sent as the tick holds it: for a trade marked by RadarDesk that is the signal kind,
// not a trade number.
Bytes QuoteFrames::tradeTick(int16_t type, int32_t date, std::string_view code, const DayTicks::Tick& tick) {
    return FrameBuilder(type)
        .i32(date)
        .u16(tick.frameTime)
        .fixedText(code, kCodeWidth)
        .u8(DayTicks::kTradeType)
        .f32(tick.price)
        .i32(tick.shares)
        .f32(tick.turnover)
        .u16(tick.id)
        .u8(static_cast<uint8_t>(tick.flag))
        .u16(tick.broker)
        .build();
}

Bytes QuoteFrames::snapshotRow(const Stamp& stamp, std::string_view code,
                               const MarketSimulation::Quote& quote) {
    // A row is a piece of a page, not a message: body() returns the fields without a head, so type
    // 0 is never sent.
    FrameBuilder row(0);
    row.i32(stamp.date).i32(stamp.time).fixedText(code, kCodeWidth);
    row.f32(quote.previousClose).f32(quote.open).f32(quote.high).f32(quote.low).f32(quote.last);
    row.f32(quote.volume).f32(quote.turnover);
    for (size_t i = 0; i < 5; ++i) row.f32(quote.bid[i]);
    for (size_t i = 0; i < 5; ++i) row.f32(quote.bidQuantity[i]);
    for (size_t i = 0; i < 5; ++i) row.f32(quote.ask[i]);
    for (size_t i = 0; i < 5; ++i) row.f32(quote.askQuantity[i]);
    // Volume traded at the bid and at the ask: half each.
    const auto half = static_cast<int32_t>(quote.volume / 2);
    // Subtracting keeps the two parts equal to the whole volume when it is odd: 1001 gives 500 and
    // 501.
    row.i32(half).i32(static_cast<int32_t>(quote.volume) - half).f32(0);
    return row.body();
}

}  // namespace kq::localmarket
