/*
 * Answers a ranking request by scanning the whole universe, keeping the securities that belongs()
 * accepts, scoring each from its current quote and sorting the scores. answer() reads the request,
 * rankedValue() gives the score and ascending() the direction, and the rows are cut to the asked
 * count only after the sort. Quotes come through the callback given at construction and nothing is
 * cached, so each request costs a full pass.
 */
#include "localmarket/RankingDesk.h"

#include "localmarket/Wire.h"
#include "peers/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string_view>

namespace kq::localmarket {

using peers::FrameBuilder;

namespace {

using Exchange = SecurityUniverse::Exchange;

constexpr uint8_t kGroupHongKong = 69;
constexpr uint8_t kGroupShanghai = 66;
constexpr uint8_t kGroupShenzhen = 65;
constexpr uint8_t kGroupMainland = 255;

bool rankingStartsWith(std::string_view text, std::string_view head) {
    return text.substr(0, head.size()) == head;
}

bool inGroup(Exchange exchange, uint8_t group) {
    switch (group) {
    case kGroupHongKong:
        return exchange == Exchange::HongKong;
    case kGroupShanghai:
        return exchange == Exchange::Shanghai;
    case kGroupShenzhen:
        return exchange == Exchange::Shenzhen;
    case kGroupMainland:
        return exchange == Exchange::Shanghai || exchange == Exchange::Shenzhen;
    default:
        return false;
    }
}

// The universe marks warrants and contracts alike as 'W': the digits of the code share them out over the
// four Hong Kong warrant types (7 call, 8 put, 9 bull, 10 bear) so that each tab has rows.
int32_t warrantTypeOf(const std::string& bare) {
    // The sum of the character codes is stable, so a warrant stays in one tab: "12345" adds up to
    // 255, the remainder by 4 is 3, and the type is 10.
    const int sum = std::accumulate(bare.begin(), bare.end(), 0, [](int total, char c) { return total + c; });
    return 7 + sum % 4;
}

float percentOf(float part, float whole) {
    // A zero base yields 0 instead of a NaN, which would break the ordering the sort relies on.
    return whole > 0 ? part / whole * 100.0f : 0.0f;
}

// The value security `quote` is ranked by for kind `kind`, and whether larger values come first.
float rankedValue(const MarketSimulation::Quote& quote, int32_t kind) {
    const float bids = std::accumulate(quote.bidQuantity.begin(), quote.bidQuantity.end(), 0.0f);
    const float asks = std::accumulate(quote.askQuantity.begin(), quote.askQuantity.end(), 0.0f);
    // Before the first trade the previous close stands in, so the security ranks as unchanged
    // instead of down 100 percent.
    const float last = quote.last > 0 ? quote.last : quote.previousClose;
    switch (kind) {
    case 0:
    case 3:
        return percentOf(last - quote.previousClose, quote.previousClose);
    // No minute history is kept here: the move since the open ranks the five minutes.
    case 1:
    case 4:
        return percentOf(last - quote.open, quote.open);
    case 2:
    case 5:
        // The order book's imbalance, from -100 to 100: 300 bid against 100 asked gives 200 / 400,
        // or 50.
        return percentOf(bids - asks, bids + asks);
    case 6:
        return percentOf(quote.high - quote.low, quote.previousClose);
    case 7:
        return quote.volumeRatio;
    case 8:
        return quote.turnover;
    default:
        return 0;
    }
}

bool ascending(int32_t kind) {
    // Kinds 3, 4 and 5 score exactly like 0, 1 and 2 and differ only in being listed from the
    // smallest value.
    return kind == 3 || kind == 4 || kind == 5;
}

}  // namespace

// The universe is kept by reference and the callback is run inside answer(), so whatever both
// depend on has to outlive the desk.
RankingDesk::RankingDesk(const SecurityUniverse& universe, QuoteOf quoteOf)
    : m_universe(universe), m_quoteOf(std::move(quoteOf)) {}

bool RankingDesk::belongs(const SecurityUniverse::Security& security, uint8_t group, int32_t securityType) {
    if (!inGroup(security.exchange, group)) return false;
    // A grey-market venue's copy trades off the exchange: the listing it copies is ranked, the copy never.
    if (!security.venueCopyOf.empty()) return false;
    const std::string bare = security.bareCode();
    if (security.exchange == Exchange::HongKong) {
        if (security.type == 'W') return warrantTypeOf(bare) == securityType;
        if (security.type != 'A') return false;
        // Type 11 depends on the exchange: codes starting with 08 in Hong Kong, with 300 on the
        // mainland. The Hong Kong types exclude each other.
        return rankingStartsWith(bare, "08") ? securityType == 11 : securityType == 1;
    }
    const bool bShare = rankingStartsWith(bare, "900") || rankingStartsWith(bare, "200");
    // Mainland types overlap: an 'A' security starting with 002 belongs to both 1 and 6, and one
    // starting with 300 to both 1 and 11.
    switch (securityType) {
    case 1:
        return security.type == 'A' && !bShare;
    case 2:
        return security.type == 'A' && bShare;
    case 3:
        return security.type == 'O';
    case 4:
        return security.type == 'W';
    case 6:
        return security.type == 'A' && rankingStartsWith(bare, "002");
    case 11:
        return security.type == 'A' && rankingStartsWith(bare, "300");
    default:
        return false;
    }
}

std::vector<Bytes> RankingDesk::answer(ByteView frame) const {
    // A frame too short for its fields gets no reply at all, whereas an unknown group, type or
    // kind gets one with zero rows.
    if (frame.size() < 17) return {};
    const auto group = Wire::at<uint8_t>(frame, 6);
    const int32_t securityType = Wire::int32At(frame, 7);
    const int32_t kind = Wire::int32At(frame, 11);
    // A negative count becomes 0 and a large one 50, which also keeps the later casts in range.
    const int16_t asked = std::clamp<int16_t>(Wire::int16At(frame, 15), 0, kMaxRows);

    struct Ranked {
        const SecurityUniverse::Security* security;
        MarketSimulation::Quote quote;
        float value;
    };
    std::vector<Ranked> rows;
    const auto& securities = m_universe.securities();
    if (kind >= 0 && kind <= 8) {
        for (size_t index = 0; index < securities.size(); ++index) {
            if (!belongs(securities[index], group, securityType)) continue;
            // The quote is fetched once and kept with the row, so the price sent and the value
            // ranked come from the same moment.
            const auto quote = m_quoteOf(index);
            rows.push_back({&securities[index], quote, rankedValue(quote, kind)});
        }
    }
    // Here `up` means largest first. The stable sort leaves equal values in universe order, so
    // ties do not swap places between requests.
    const bool up = !ascending(kind);
    std::stable_sort(rows.begin(), rows.end(), [up](const Ranked& a, const Ranked& b) {
        return up ? a.value > b.value : a.value < b.value;
    });
    rows.resize(std::min(rows.size(), static_cast<size_t>(asked)));

    FrameBuilder reply(kTypeReply);
    // The count is taken after the cut, so it matches the rows that follow.
    reply.u8(group).i32(securityType).i32(kind).i16(static_cast<int16_t>(rows.size()));
    for (const auto& row : rows) {
        const float last = row.quote.last > 0 ? row.quote.last : row.quote.previousClose;
        const float change = last - row.quote.previousClose;
        // The sign follows the price against the previous close, whatever the ranking kind; a fall
        // goes out as byte 255, which is -1 when read as int8.
        const int8_t riseFall = change > 0 ? 1 : change < 0 ? -1 : 0;
        reply.fixedText(row.security->code, 9).f32(last).f32(row.value).u8(static_cast<uint8_t>(riseFall));
    }
    return {reply.build()};
}

}  // namespace kq::localmarket
