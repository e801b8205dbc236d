#include "localmarket/KeyFigureSecurities.h"

#include "localmarket/Wire.h"
#include "localmarket/WireCodes.h"
#include "peers/FrameBuilder.h"

#include <algorithm>
#include <cmath>

namespace kq::localmarket {

namespace {

using Exchange = SecurityUniverse::Exchange;
using peers::FrameBuilder;

struct Extra {
    const char* code;
    Exchange exchange;
    char type;
    const char* hans;
    const char* hant;
    const char* english;
    int32_t lot;
    float previousClose;
};

// The terminal's market tables skip the last record of a base-information file, so the stock whose page
// matters comes before the mainland index, the last Shanghai security.
// Codes apart from those of the general universe (five-digit Hong Kong stocks from 00001, six-digit
// mainland stocks, ticker-like US codes), except the Hang Seng index the page knows by name.
constexpr Extra kExtras[] = {
    {"EHSI", Exchange::HongKong, 'I', "恒生指数", "恒生指數", "Hang Seng Index", 0, 19800.0f},
    {"EHSTECH", Exchange::HongKong, 'I', "恒生科技指数", "恒生科技指數", "Hang Seng TECH Index", 0, 4310.0f},
    {"E13579", Exchange::HongKong, 'W', "腾云摩通购A", "騰雲摩通購A", "TENGYUN JP C A", 10000, 0.255f},
    {"E13580", Exchange::HongKong, 'W', "腾云瑞银沽B", "騰雲瑞銀沽B", "TENGYUN UB P B", 10000, 0.182f},
    {"E61234", Exchange::HongKong, 'N', "腾云法兴牛C", "騰雲法興牛C", "TENGYUN SG R C", 10000, 0.248f},
    {"E61235", Exchange::HongKong, 'N', "腾云瑞信熊D", "騰雲瑞信熊D", "TENGYUN CS B D", 10000, 0.131f},
    {"EHIFC", Exchange::HongKong, 'F', "恒指期货", "恒指期貨", "HSI Futures", 1, 19790.0f},
    {"B688888", Exchange::Shanghai, 'A', "星辰科技", "星辰科技", "Xingchen Technology", 200, 45.6f},
    {"B000688", Exchange::Shanghai, 'I', "科创板指数", "科創板指數", "STAR Index", 0, 985.0f},
    {"NRUT", Exchange::US, 'I', "罗素2000指数", "羅素2000指數", "Russell 2000", 0, 2035.0f},
};

// Strikes and call prices are shares of the underlying's previous close, so that they fit its price
// whatever the seed made it.
struct TermsRow {
    const char* code;
    KeyFigureSecurities::Terms terms;
    const char* cbbcType;  // "bull", "bear" or none
};

const TermsRow kTerms[] = {
    {"E13579", {1.05f, 20271230, 100.0f, 1, "00700", 0, 20271223}, nullptr},
    {"E13580", {0.90f, 20270629, 100.0f, 2, "00700", 0, 20270622}, nullptr},
    {"E61234", {0.94f, 20271128, 100.0f, 1, "00700", 0.96f, 20271127}, "bull"},
    {"E61235", {1.08f, 20270927, 100.0f, 2, "00700", 1.06f, 20270924}, "bear"},
};

// Members of an index: for the Hang Seng index the whole Hong Kong market, otherwise its exchange's stocks.
struct Breadth {
    int32_t rising = 0;
    int32_t flat = 0;
    int32_t falling = 0;
};

Breadth breadthOf(const MarketSimulation& simulation, Exchange exchange) {
    Breadth breadth;
    const auto& securities = simulation.universe().securities();
    for (size_t i = 0; i < securities.size(); ++i) {
        if (securities[i].exchange != exchange || securities[i].type != 'A') continue;
        const auto quote = simulation.quote(i);
        if (quote.last > quote.previousClose) {
            ++breadth.rising;
        } else if (quote.last < quote.previousClose) {
            ++breadth.falling;
        } else {
            ++breadth.flat;
        }
    }
    return breadth;
}

}  // namespace

void KeyFigureSecurities::addTo(SecurityUniverse& universe) {
    for (const Extra& extra : kExtras) {
        if (universe.find(extra.code)) continue;
        SecurityUniverse::Security security;
        security.code = extra.code;
        security.exchange = extra.exchange;
        security.type = extra.type;
        security.nameHans = extra.hans;
        security.nameHant = extra.hant;
        security.nameEn = extra.english;
        security.initials = extra.code + 1;
        security.lot = extra.lot;
        security.previousClose = extra.previousClose;
        // The longer-dated warrants carry more time value than the generated ones.
        if (const auto terms = termsOf(universe, security.code)) {
            security.previousClose = contractPrice(*terms, underlyingLevel(universe, terms->underlying),
                                                   security.lot, extra.type == 'N' ? 0.005 : 0.08);
        }
        universe.add(std::move(security));
    }
}

uint8_t KeyFigureSecurities::groupType(char type) {
    switch (type) {
    case 'W':
        return 2;
    case 'I':
        return 3;
    case 'F':
        return 4;
    case 'N':
        return 7;
    default:
        return 1;
    }
}

float KeyFigureSecurities::underlyingLevel(const SecurityUniverse& universe, const std::string& underlying) {
    const auto* security =
        universe.find(std::string(1, SecurityUniverse::letterOf(Exchange::HongKong)) + underlying);
    return security ? security->previousClose : 0.0f;
}

float KeyFigureSecurities::priceAt(float level, float share) {
    return share == 0 ? 0.0f
                      : static_cast<float>(
                            SecurityUniverse::onGrid(Exchange::HongKong, static_cast<double>(level) * share));
}

float KeyFigureSecurities::contractPrice(const Terms& terms, float level, int32_t lot, double extra) {
    const double intrinsic =
        std::max(0.0f, terms.direction == 1 ? level - terms.strike : terms.strike - level);
    const double ratio = terms.conversion > 0 ? lot / static_cast<double>(terms.conversion) : 1.0;
    return static_cast<float>(
        SecurityUniverse::onGrid(Exchange::HongKong, (intrinsic + extra * level) / ratio));
}

std::optional<KeyFigureSecurities::Terms> KeyFigureSecurities::termsOf(const SecurityUniverse& universe,
                                                                       const std::string& code) {
    for (const TermsRow& row : kTerms) {
        if (code != row.code) continue;
        const float level = underlyingLevel(universe, row.terms.underlying);
        if (level <= 0) return std::nullopt;
        Terms terms = row.terms;
        terms.strike = priceAt(level, row.terms.strike);
        terms.callPrice = priceAt(level, row.terms.callPrice);
        return terms;
    }
    return std::nullopt;
}

std::string KeyFigureSecurities::extensionFile(const SecurityUniverse& universe) {
    std::string text;
    for (const TermsRow& row : kTerms) {
        const auto terms = termsOf(universe, row.code);
        if (!row.cbbcType || !terms) continue;
        const std::string key = std::string("A") + (row.code + 1);
        char price[32];
        std::snprintf(price, sizeof price, "%.3f", static_cast<double>(terms->callPrice));
        text += key + ".CBBC_Type," + row.cbbcType + "\r\n";
        text += key + ".CallPrice," + price + "\r\n";
        text += key + ".FinCharge,0.05\r\n";
        text += key + ".LTD," + std::to_string(terms->lastTradeDate) + "\r\n";
    }
    return text;
}

std::vector<Bytes> KeyFigureSecurities::answer(const MarketSimulation& simulation,
                                               const QuoteFrames::Stamp& stamp, int16_t type,
                                               ByteView frame) {
    if (type != kTypeIndexData && type != kTypeIndexCounts) return {};
    // 17 bytes: the head and the index code.
    const std::string code = Wire::textAt(frame, 6, kCodeWidth);
    const auto* security = simulation.universe().find(code);
    if (!security || security->type != 'I') return {};
    const Breadth breadth = breadthOf(simulation, security->exchange);
    const auto index = static_cast<size_t>(security - simulation.universe().securities().data());
    const auto quote = simulation.quote(index);
    (void)stamp;
    // 65 bytes: code, seven float32 indicators, five int32 counts.
    FrameBuilder reply(type == kTypeIndexData ? 13002 : 13005);
    reply.fixedText(code, kCodeWidth)
        .f32(12.8f)                                          // price/earnings
        .f32(1.05f)                                          // volume ratio
        .f32(0.42f)                                          // turnover rate
        .f32(security->code == "EHSI" ? 3.86e13f : 2.1e12f)  // market value
        .f32(1.12f)                                          // price/book
        .f32(0)
        .f32(0)
        .i32(static_cast<int32_t>(std::lround(quote.trades * 37.0)))
        .i32(breadth.rising + breadth.flat + breadth.falling)
        .i32(breadth.rising)
        .i32(breadth.flat)
        .i32(breadth.falling);
    return {reply.build()};
}

std::vector<Bytes> KeyFigureSecurities::nightRecords(const MarketSimulation& simulation,
                                                     const QuoteFrames::Stamp& stamp, ByteView frame) {
    std::vector<Bytes> frames;
    const int32_t count = Wire::int32At(frame, 10);
    for (int32_t i = 0; i < count && 14 + static_cast<size_t>(i + 1) * kCodeWidth <= frame.size(); ++i) {
        const std::string code = Wire::textAt(frame, 14 + static_cast<size_t>(i) * kCodeWidth, kCodeWidth);
        const auto* security = simulation.universe().find(code);
        if (!security || security->type != 'F') continue;
        const auto index = static_cast<size_t>(security - simulation.universe().securities().data());
        const auto quote = simulation.quote(index);
        // The session the board shows by night is the one the simulation runs: its previous close, open, high
        // and low, its open interest and its volume are the snapshot's, so that both views tell one story.
        FrameBuilder reply(11042);
        reply.i32(stamp.date)
            .u16(stamp.frameTime)
            .fixedText(code, kCodeWidth)
            .f32(quote.previousClose)
            .f32(quote.open)
            .f32(quote.high)
            .f32(quote.low)
            .f32(quote.turnover)
            .f32(quote.volume)
            .i32(quote.trades);
        frames.push_back(reply.build());
    }
    return frames;
}

std::vector<Bytes> KeyFigureSecurities::afterHours(const QuoteFrames::Stamp& stamp, ByteView frame) {
    const int32_t count = Wire::int32At(frame, 10);
    std::vector<std::string> codes;
    for (int32_t i = 0; i < count && 14 + static_cast<size_t>(i + 1) * kCodeWidth <= frame.size(); ++i) {
        codes.push_back(Wire::textAt(frame, 14 + static_cast<size_t>(i) * kCodeWidth, kCodeWidth));
    }
    // An int32 count, then 40-byte records: date, time, code, status letter, price, volume, turnover, buy
    // and sell volume.
    FrameBuilder reply(10095);
    reply.i32(static_cast<int32_t>(codes.size()));
    for (const std::string& code : codes) {
        reply.i32(stamp.date).i32(0).fixedText(code, kCodeWidth).u8(0).f32(0).f32(0).f32(0).f32(0).f32(0);
    }
    return {reply.build()};
}

}  // namespace kq::localmarket
