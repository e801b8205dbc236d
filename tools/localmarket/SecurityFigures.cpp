/*
 * Answers two kinds of request frame with figures that are invented but repeatable. itemProps and
 * itemsData read codes from the frame, look them up in the universe and build the replies; an
 * unknown code gets no frame. Nothing is stored between calls: the figures come from hashing the
 * code with a salt and scaling the previous close, and from the live quote or the market phase
 * where a record needs them. financeOf and limitsOf decide which securities have such figures, and
 * their empty result becomes an empty block or zero prices in the reply.
 */
#include "localmarket/SecurityFigures.h"

#include "localmarket/FuturesDesk.h"
#include "localmarket/Wire.h"
#include "localmarket/WireCodes.h"
#include "peers/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace kq::localmarket {

namespace {

using Exchange = SecurityUniverse::Exchange;
using peers::FrameBuilder;

// The code stands at this offset in the request and in the reply, which is padded up to it.
constexpr size_t kPropsCodeOffset = 12;
// The count takes the four bytes from offset 10, so the codes begin at 14.
constexpr size_t kItemsHead = 14;
constexpr int32_t kStateDone = 0;
constexpr int32_t kStateNone = 1;
constexpr uint8_t kKeyNumbers = 0;
constexpr uint8_t kFullForm = 1;

// A number in [0, 1) that belongs to the code and `salt`: the same in every run.
double draw(const std::string& code, uint32_t salt) {
    // FNV-1a over the code, with the salt mixed into the start value. The shifts and the
    // multiplication after the loop spread the last characters over all bits, since neighbouring
    // codes differ just there.
    uint32_t hash = 2166136261u ^ salt;
    for (const char c : code) {
        hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    }
    hash ^= hash >> 15;
    hash *= 2246822519u;
    hash ^= hash >> 13;
    // The low 24 bits over 2^24 reach at most 16777215/16777216, so the result stays below 1.
    return (hash & 0xFFFFFF) / static_cast<double>(0x1000000);
}

// Give a new figure a salt of its own: two figures with the same salt would rise and fall together
// for a code.
double between(const std::string& code, uint32_t salt, double low, double high) {
    return low + (high - low) * draw(code, salt);
}

bool isMainland(Exchange exchange) {
    return exchange == Exchange::Shanghai || exchange == Exchange::Shenzhen;
}

std::string text(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// The full numbered domain block: length, key form, block kind, count, then number and value text of each
// entry, a closing zero.
Bytes domainBlock(const std::vector<std::pair<uint16_t, std::string>>& entries) {
    FrameBuilder block(0);
    block.u8(kKeyNumbers).u8(kFullForm).i32(static_cast<int32_t>(entries.size()));
    for (const auto& [number, value] : entries) {
        block.u16(number);
        block.bytes(ByteView(reinterpret_cast<const uint8_t*>(value.data()), value.size())).u8(0);
    }
    block.u8(0);
    // The block's own length field stands where a frame's does, and counts itself.
    Bytes bytes;
    // With no entries the body is two flag bytes, a four-byte count and the closing zero, 7 bytes,
    // so the field says 11.
    const auto length = static_cast<int32_t>(block.body().size() + 4);
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>(length >> shift));
    bytes.insert(bytes.end(), block.body().begin(), block.body().end());
    return bytes;
}

char statusLetter(MarketHours::Phase phase) {
    switch (phase) {
    case MarketHours::Phase::PreOpen:
        return 'S';
    case MarketHours::Phase::Open:
        return 'T';
    case MarketHours::Phase::LunchBreak:
        return 'B';
    case MarketHours::Phase::Closed:
        return 'E';
    }
    return 'E';
}

// 89 bytes: code, moving averages, RSI, MACD, then the one-, two- and three-month and 52-week lows and highs.
Bytes extData(const SecurityUniverse::Security& security, const MarketSimulation::Quote& quote) {
    const double close = security.previousClose;
    const auto grid = [&](double price) {
        return static_cast<float>(SecurityUniverse::onGrid(security.exchange, price));
    };
    // A listing of the next trading day has no past: its ranges are its grey-market day's alone; a stock's
    // first day its own.
    const bool unlisted = FuturesDesk::listsAfterToday(security) || security.firstDay;
    // Today's high can pass the drawn one, and a 52-week high below it would contradict the quote.
    const float high52 = unlisted ? std::max(static_cast<float>(close), quote.high)
                                  : std::max(grid(close * between(security.code, 11, 1.15, 1.6)), quote.high);
    float low52 = unlisted ? static_cast<float>(close) : grid(close * between(security.code, 12, 0.55, 0.9));
    // A low of zero is no price; taking it would pull the 52-week low down to zero.
    if (quote.low > 0) low52 = std::min(low52, quote.low);
    FrameBuilder frame(SecurityFigures::kTypeExtData);
    frame.fixedText(security.code, kCodeWidth);
    // The day count is both the salt and the spread: before rounding, the average lies within 0.5
    // % of the close for 10 days and within 12.5 % for 250.
    for (const double days : {10.0, 20.0, 50.0, 100.0, 250.0}) {
        frame.f32(grid(close * (1 + (draw(security.code, static_cast<uint32_t>(days)) - 0.5) * days / 1000)));
    }
    for (const uint32_t salt : {21u, 22u, 23u})
        frame.f32(static_cast<float>(between(security.code, salt, 30, 70)));
    frame.f32(static_cast<float>(close * (draw(security.code, 24) - 0.5) / 50));
    frame.f32(static_cast<float>(close * (draw(security.code, 25) - 0.5) / 50));
    // Each month widens the range by 4 %, held inside the 52-week one: with a 52-week low at 0.90
    // of the close, a three-month low of 0.88 is raised to 0.90.
    for (const double months : {1.0, 2.0, 3.0}) {
        frame.f32(std::max(low52, grid(close * (1 - 0.04 * months))));
        frame.f32(std::min(high52, grid(close * (1 + 0.04 * months))));
    }
    frame.f32(low52).f32(high52);
    return frame.build();
}

// 62 bytes: date, code, status letter, limit-up and limit-down prices, 32 reserved bytes.
Bytes tradingStatus(const SecurityUniverse::Security& security, const MarketHours& hours) {
    const auto now = hours.now(security.exchange);
    // A security without limits sends 0 for both prices.
    const auto limits = SecurityFigures::limitsOf(security).value_or(SecurityFigures::Limits{});
    return FrameBuilder(SecurityFigures::kTypeTradingStatus)
        .i32(now.date)
        .fixedText(security.code, kCodeWidth)
        .u8(static_cast<uint8_t>(statusLetter(now.phase)))
        .f32(limits.up)
        .f32(limits.down)
        .fixedText({}, 32)
        .build();
}

}  // namespace

std::optional<SecurityFigures::Finance> SecurityFigures::financeOf(
    const SecurityUniverse::Security& security) {
    // The amounts below are ratios of the close, so without one there is nothing to derive them
    // from.
    if (security.type != 'A' || security.previousClose <= 0) return std::nullopt;
    // Before its first day a listing has published no accounts of a listed company.
    if (FuturesDesk::listsAfterToday(security)) return std::nullopt;
    const std::string& code = security.code;
    const double close = security.previousClose;
    Finance finance;
    // The draw stays below 1, so the kind runs from 1 to 4.
    finance.reportType = 1 + static_cast<int32_t>(draw(code, 1) * 4);
    // The divisor is a price/earnings ratio: a close of 380 and a ratio of 19 give 20 per share,
    // which travels as 2000 for Hong Kong and as 20 for Shanghai.
    const double earnings = close / between(code, 2, 6, 38);
    // Hong Kong and US earnings travel in cents; the terminal takes every other market's as they come.
    const bool cents = security.exchange == Exchange::HongKong || security.exchange == Exchange::US;
    const double scale = cents ? 100 : 1;
    finance.earnings = static_cast<float>(earnings * scale);
    // Taken from the unscaled earnings, so the dividend is not in cents for any market; it pays
    // out 20 to 60 % of them.
    finance.dividend = static_cast<float>(earnings * between(code, 3, 0.2, 0.6));
    finance.netAssets = static_cast<float>(close / between(code, 4, 0.8, 4.5));
    // Share counts are whole ten-thousands. The float is drawn as a part of the total and rounded
    // the same way, so it cannot exceed it.
    const double total = std::round(between(code, 5, 2e8, 1.2e10) / 1e4) * 1e4;
    const double floating = std::round(total * between(code, 6, 0.55, 1.0) / 1e4) * 1e4;
    finance.totalShares = static_cast<float>(total);
    finance.floatShares = static_cast<float>(floating);
    // Elsewhere the A-share float stays 0, as the B-share float does for every security.
    if (isMainland(security.exchange)) finance.floatAShares = static_cast<float>(floating);
    return finance;
}

std::optional<SecurityFigures::Limits> SecurityFigures::limitsOf(const SecurityUniverse::Security& security) {
    if (!isMainland(security.exchange) || security.type != 'A' || security.previousClose <= 0) {
        return std::nullopt;
    }
    // The STAR board and ChiNext move 20 % a day, the other mainland boards 10 %.
    const std::string bare = security.bareCode();
    // rfind from position 0 tests the start of the code alone, so 600300 does not count as a 300
    // code.
    const bool wide = bare.rfind("688", 0) == 0 || bare.rfind("300", 0) == 0;
    const double band = wide ? 0.2 : 0.1;
    // Limits are whole hundredths: 12.34 in a 10 % band gives 13.574 and 11.106, sent as 13.57 and
    // 11.11. On a first day an issue price of 10 gives 14.40 and 6.40.
    const auto cents = [](double price) { return static_cast<float>(std::round(price * 100) / 100); };
    // A first day moves from 36 % under its issue price to 44 % over it.
    if (security.firstDay)
        return Limits{cents(security.previousClose * (1 + kFirstDayRise)),
                      cents(security.previousClose * (1 - kFirstDayFall))};
    return Limits{cents(security.previousClose * (1 + band)), cents(security.previousClose * (1 - band))};
}

std::vector<Bytes> SecurityFigures::itemProps(const SecurityUniverse& universe, ByteView frame) {
    const std::string code = Wire::textAt(frame, kPropsCodeOffset, kCodeWidth);
    const auto* security = universe.find(code);
    // An unknown code gets no reply at all, unlike a known security without a finance record.
    if (!security) return {};
    const auto finance = financeOf(*security);
    std::vector<std::pair<uint16_t, std::string>> entries;
    if (finance) {
        // The position sets the property number: the first value goes out as 601 and the last as
        // 608, after the report kind at 600. Earnings fill both 602 and 603, so dropping one would
        // shift the numbers behind it.
        const float values[] = {finance->dividend,     finance->earnings,    finance->earnings,
                                finance->netAssets,    finance->totalShares, finance->floatShares,
                                finance->floatAShares, finance->floatBShares};
        entries.emplace_back(static_cast<uint16_t>(kFirstProperty), std::to_string(finance->reportType));
        for (size_t i = 0; i < std::size(values); ++i) {
            // The first four values are per-share amounts, the others share counts, which need no
            // decimals.
            const int decimals = i >= 4 ? 0 : 4;
            entries.emplace_back(static_cast<uint16_t>(kFirstProperty + 1 + static_cast<int32_t>(i)),
                                 text(values[i], decimals));
        }
    }
    return {FrameBuilder(kTypeItemPropsReply)
                .fixedText({}, kPropsCodeOffset - FrameBuilder::kHeadSize)
                .fixedText(security->code, kCodeWidth)
                .i32(finance ? kStateDone : kStateNone)
                .bytes(domainBlock(entries))
                .build()};
}

std::vector<Bytes> SecurityFigures::itemsData(const MarketSimulation& simulation, const MarketHours& hours,
                                              int32_t dataType, ByteView frame) {
    if (!handlesItems(dataType)) return {};
    const SecurityUniverse& universe = simulation.universe();
    const int32_t count = Wire::int32At(frame, 10);
    std::vector<Bytes> frames;
    // The count comes from the request, so the loop also stops where the frame has no room for
    // another whole code. A zero or negative count gives no records.
    for (int32_t i = 0; i < count && kItemsHead + static_cast<size_t>(i + 1) * kCodeWidth <= frame.size();
         ++i) {
        const auto* security =
            universe.find(Wire::textAt(frame, kItemsHead + static_cast<size_t>(i) * kCodeWidth, kCodeWidth));
        if (!security) continue;
        if (dataType == kItemsTradingStatus) {
            frames.push_back(tradingStatus(*security, hours));
            continue;
        }
        // find returns a pointer into the universe's own list, so its distance from the first
        // element is the position by which the simulation is asked for the quote.
        const auto index = static_cast<size_t>(security - universe.securities().data());
        frames.push_back(extData(*security, simulation.quote(index)));
    }
    return frames;
}

}  // namespace kq::localmarket
