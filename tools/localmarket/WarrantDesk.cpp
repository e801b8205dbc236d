#include "localmarket/WarrantDesk.h"

#include "localmarket/RelatedWarrants.h"
#include "localmarket/Wire.h"
#include "peers/FrameBuilder.h"
#include "platform/Log.h"
#include "platform/MarketClock.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace kq::localmarket {

using peers::FrameBuilder;

namespace {

// One generated contract. Names carry the issuer's two characters at positions 2 and 3, as the market's
// short names do.
struct DeskContract {
    const char* code;
    const char* underlying;  // market-prefixed
    char type;               // 'W' warrant, 'N' CBBC
    uint8_t direction;       // 1 call or bull, 2 put or bear
    const char* nameHans;
    const char* nameEn;
    float strike;
    int32_t expiry;
    float conversion;  // shares of the underlying per lot
    float callPrice;
    float volatility;  // the warrants' own volatility, which their prices are made from
};

constexpr int32_t kDeskLot = 10000;

// clang-format off
constexpr DeskContract kDeskContracts[] = {
    {"E15001", "EHSI", 'W', 1, "恒指瑞银一购A", "HSI UB CALL A", 19000, 20270629, 1, 0, 0.22f},
    {"E15002", "EHSI", 'W', 1, "恒指法兴二购B", "HSI SG CALL B", 20000, 20271230, 1, 0, 0.25f},
    {"E15003", "EHSI", 'W', 1, "恒指摩通三购C", "HSI JP CALL C", 21000, 20270330, 1, 0, 0.28f},
    {"E15004", "EHSI", 'W', 2, "恒指瑞银一沽D", "HSI UB PUT D", 19000, 20270629, 1, 0, 0.24f},
    {"E15005", "EHSI", 'W', 2, "恒指法兴二沽E", "HSI SG PUT E", 18000, 20280629, 1, 0, 0.27f},
    {"E15006", "EHSI", 'W', 2, "恒指东亚三沽F", "HSI BE PUT F", 20500, 20270929, 1, 0, 0.30f},
    {"E15101", "E00388", 'W', 1, "港交瑞银购A", "HKEX UB CALL A", 12, 20270629, 1000, 0, 0.20f},
    {"E15102", "E00388", 'W', 2, "港交摩通沽B", "HKEX JP PUT B", 11, 20271229, 1000, 0, 0.23f},
    {"E66001", "EHSI", 'N', 1, "恒指瑞银牛A", "HSI UB BULL A", 19300, 20271230, 1, 19500, 0},
    {"E66002", "EHSI", 'N', 1, "恒指法兴牛B", "HSI SG BULL B", 18300, 20280330, 1, 18500, 0},
    {"E66003", "EHSI", 'N', 1, "恒指摩通牛C", "HSI JP BULL C", 19700, 20270929, 1, 19900, 0},
    {"E66004", "EHSI", 'N', 2, "恒指瑞银熊D", "HSI UB BEAR D", 20300, 20271230, 1, 20100, 0},
    {"E66005", "EHSI", 'N', 2, "恒指法兴熊E", "HSI SG BEAR E", 21200, 20280330, 1, 21000, 0},
    {"E66101", "E00388", 'N', 1, "港交瑞银牛A", "HKEX UB BULL A", 10.5f, 20271230, 1000, 11, 0},
    {"E66102", "E00388", 'N', 2, "港交摩通熊B", "HKEX JP BEAR B", 13.5f, 20271230, 1000, 13, 0},
};
// clang-format on

// The prices the contracts start from, at these levels of their underlyings.
constexpr float kDeskIndexLevel = 19800;
constexpr float kDeskStockLevel = 12;
constexpr float kDeskYears = 1.0f;
constexpr float kDeskRate = 0.05f;

const DeskContract* deskContract(const std::string& code) {
    for (const DeskContract& c : kDeskContracts) {
        if (code == c.code) return &c;
    }
    return nullptr;
}

double deskNormal(double x) {
    return 0.5 * std::erfc(-x / std::sqrt(2.0));
}

// Black's price of one share's option on the forward, with the desk's own formula.
double deskOptionPrice(bool call, double s, double k, double t, double sigma) {
    const double root = sigma * std::sqrt(t);
    const double d1 = (std::log(s / k) + 0.5 * sigma * sigma * t) / root;
    const double d2 = d1 - root;
    const double discount = std::exp(-kDeskRate * t);
    return call ? discount * (s * deskNormal(d1) - k * deskNormal(d2))
                : discount * (k * deskNormal(-d2) - s * deskNormal(-d1));
}

float deskRatio(const DeskContract& c) {
    return static_cast<float>(kDeskLot) / c.conversion;
}

float startPrice(const DeskContract& c) {
    const float level = std::string(c.underlying) == "EHSI" ? kDeskIndexLevel : kDeskStockLevel;
    const float ratio = deskRatio(c);
    if (c.type == 'N') {
        const float intrinsic = c.direction == 1 ? level - c.strike : c.strike - level;
        return std::max(0.01f, intrinsic / ratio + 0.01f);
    }
    const double price = deskOptionPrice(c.direction == 1, level, c.strike, kDeskYears, c.volatility) / ratio;
    return std::max(0.01f, static_cast<float>(std::round(price * 1000) / 1000));
}

float lastOf(const SecurityUniverse& universe, const MarketSimulation& simulation, const std::string& code) {
    const auto* security = universe.find(code);
    if (!security) return 0;
    const auto index = static_cast<size_t>(security - universe.securities().data());
    const auto quote = simulation.quote(index);
    return quote.last > 0 ? quote.last : quote.previousClose;
}

// What the search weighs of a contract, whichever table it comes from.
struct Candidate {
    std::string code;
    char type = 'W';
    uint8_t direction = 1;
    std::string nameHans;
    float strike = 0;
    int32_t expiry = 0;
    float conversion = 1;
    float volatility = 0;
};

// The volatility the 00700 contracts are weighed at: their prices are set, not made from one.
constexpr float kLinkedVolatility = 0.25f;

Candidate candidateOf(const DeskContract& c) {
    return {c.code, c.type, c.direction, c.nameHans, c.strike, c.expiry, c.conversion, c.volatility};
}

// The contracts on `underlying` (market-prefixed) that the search weighs: the desk's own, then those the
// group file links to it elsewhere, so that the search and the related-warrants list know the same ones.
std::vector<Candidate> candidatesOn(const SecurityUniverse& universe, const std::string& underlying) {
    std::vector<Candidate> list;
    for (const DeskContract& c : kDeskContracts) {
        if (underlying == c.underlying) list.push_back(candidateOf(c));
    }
    if (list.empty() && underlying.size() > 1) {
        for (const std::string& bare : RelatedWarrants::linkOf(underlying.substr(1))) {
            const std::string code = underlying.substr(0, 1) + bare;
            const auto* security = universe.find(code);
            const auto terms = RelatedWarrants::termsOf(universe, code);
            if (!security || !terms) continue;
            list.push_back({code, security->type, terms->direction, security->nameHans, terms->strike,
                            terms->expiry, terms->conversion, kLinkedVolatility});
        }
    }
    return list;
}

struct DeskFigures {
    float premium = 0;
    float ratio = 0;
    float gearing = 0;
    float effectiveGearing = 0;
    float delta = 0;       // per cent
    float volatility = 0;  // per cent
    float moneyness = 0;   // per cent, in the money above 0
    int32_t monthsLeft = 0;
};

DeskFigures deskFigures(const Candidate& c, float s, float w) {
    DeskFigures f;
    f.ratio = static_cast<float>(kDeskLot) / c.conversion;
    if (s > 0 && w > 0) {
        const float cost = w * f.ratio;
        f.premium = c.direction == 1 ? (c.strike + cost - s) / s * 100 : (s - c.strike + cost) / s * 100;
        f.gearing = s / cost;
    }
    const double root = c.volatility * std::sqrt(kDeskYears);
    const double d1 = s > 0 ? (std::log(s / c.strike) + 0.5 * root * root) / root : 0;
    f.delta = static_cast<float>((c.direction == 1 ? deskNormal(d1) : deskNormal(d1) - 1) * 100);
    f.effectiveGearing = f.gearing * f.delta / 100;
    f.volatility = c.volatility * 100;
    f.moneyness = s > 0 ? (c.direction == 1 ? s / c.strike - 1 : c.strike / s - 1) * 100 : 0;
    const int32_t today = MarketClock::today();
    f.monthsLeft = (c.expiry / 10000 - today / 10000) * 12 + c.expiry % 10000 / 100 - today % 10000 / 100;
    return f;
}

bool deskInRange(float value, float lower, float upper) {
    return value >= lower && value <= upper;
}

bool deskExpiryBucket(int32_t bucket, int32_t months) {
    switch (bucket) {
    case 1:
        return months <= 3;
    case 2:
        return months > 3 && months <= 6;
    case 3:
        return months > 6 && months <= 9;
    case 4:
        return months > 9 && months <= 12;
    case 5:
        return months > 12;
    default:
        return true;
    }
}

// The two characters of the issuer in a short name, as the client takes them: every generated name starts
// with two characters of three bytes each in UTF-8.
std::string deskIssuerOf(const Candidate& c) {
    const std::string& text = c.nameHans;
    return text.size() >= 12 ? text.substr(6, 6) : std::string();
}

// The traditional form of a generated name, which the group file carries in Big5-HKSCS (it has no simplified
// characters).
std::string deskTraditional(std::string name) {
    static const std::pair<const char*, const char*> forms[] = {
        {"购", "購"}, {"银", "銀"}, {"兴", "興"}, {"东亚", "東亞"}};
    for (const auto& [simplified, traditional] : forms) {
        for (size_t at = name.find(simplified); at != std::string::npos; at = name.find(simplified, at)) {
            name.replace(at, std::strlen(simplified), traditional);
            at += std::strlen(traditional);
        }
    }
    return name;
}

}  // namespace

void WarrantDesk::addTo(SecurityUniverse& universe) {
    for (const DeskContract& c : kDeskContracts) {
        SecurityUniverse::Security security;
        security.code = c.code;
        security.exchange = SecurityUniverse::Exchange::HongKong;
        security.type = c.type;
        security.nameHans = c.nameHans;
        security.nameHant = deskTraditional(c.nameHans);
        security.nameEn = c.nameEn;
        security.initials = security.code.substr(1);
        security.lot = kDeskLot;
        // On the price grid, as every traded price is: an unchanged price then shows no change at all.
        security.previousClose =
            static_cast<float>(SecurityUniverse::onGrid(security.exchange, startPrice(c)));
        universe.add(std::move(security));
    }
}

std::optional<KeyFigureSecurities::Terms> WarrantDesk::termsOf(const std::string& code) {
    const DeskContract* c = deskContract(code);
    if (!c) return std::nullopt;
    KeyFigureSecurities::Terms terms;
    terms.strike = c->strike;
    terms.expiry = c->expiry;
    terms.conversion = c->conversion;
    terms.direction = c->direction;
    terms.underlying = std::string(c->underlying).substr(1);
    terms.callPrice = c->callPrice;
    terms.lastTradeDate = c->expiry - 1;
    return terms;
}

std::vector<std::string> WarrantDesk::linkOf(const std::string& underlying) {
    std::vector<std::string> codes;
    for (const DeskContract& c : kDeskContracts) {
        if (std::string(c.underlying).substr(1) == underlying) codes.push_back(std::string(c.code).substr(1));
    }
    return codes;
}

std::vector<std::string> WarrantDesk::contractCodes() {
    std::vector<std::string> codes;
    for (const DeskContract& c : kDeskContracts) {
        codes.emplace_back(c.code);
    }
    return codes;
}

std::vector<std::string> WarrantDesk::warrantsOf(const std::string& underlying) {
    std::vector<std::string> codes;
    for (const DeskContract& c : kDeskContracts) {
        if (c.type == 'W' && underlying == c.underlying) codes.emplace_back(c.code);
    }
    return codes;
}

std::string WarrantDesk::extensionFile() {
    std::string text;
    for (const DeskContract& c : kDeskContracts) {
        if (c.type != 'N') continue;
        const std::string key = std::string("A") + (c.code + 1);
        char price[32];
        std::snprintf(price, sizeof price, "%.3f", static_cast<double>(c.callPrice));
        // The file names the kind in words, as the terminal reads it.
        text += key + ".CBBC_Type," + (c.direction == 1 ? "bull" : "bear") + "\r\n";
        text += key + ".CallPrice," + price + "\r\n";
        text += key + ".FinCharge,0.05\r\n";
        text += key + ".LTD," + std::to_string(c.expiry - 1) + "\r\n";
    }
    return text;
}

std::vector<Bytes> WarrantDesk::answer(const SecurityUniverse& universe, const MarketSimulation& simulation,
                                       ByteView frame) {
    if (frame.size() < kRequestSize) return {};
    const std::string underlying = Wire::textAt(frame, kCodeOffset, kCodeWidth);
    const std::string issueBytes = Wire::textAt(frame, kIssueOffset, kIssueWidth);
    std::string issue;
    if (!issueBytes.empty()) {
        Error error;
        const auto decoded = TextCodec::decode(asBytes(issueBytes), TextEncoding::GB18030, &error);
        if (!decoded) {
            KQ_LOG_INFO("warrant search: issuer does not decode: {}", error.description);
            return {};
        }
        issue = *decoded;
    }
    const size_t o = kConditionsOffset;
    // The record's first byte names the kind searched: CBBCs, or warrants.
    const char kind = Wire::at<uint8_t>(frame, o) == 'N' ? 'N' : 'W';
    const int32_t callPut = Wire::int32At(frame, o + 1);
    const int32_t bucket = Wire::int32At(frame, o + 5);
    const int32_t moneyness = Wire::int32At(frame, o + 9);
    const auto bound = [&](size_t offset) { return Wire::at<float>(frame, o + offset); };
    const float s = lastOf(universe, simulation, underlying);
    std::vector<std::string> found;
    for (const Candidate& c : candidatesOn(universe, underlying)) {
        if (c.type != kind) continue;
        if (callPut != 0 && callPut != c.direction) continue;
        if (!issue.empty() && issue != "所有" && deskIssuerOf(c) != issue) continue;
        const DeskFigures f = deskFigures(c, s, lastOf(universe, simulation, c.code));
        if (!deskExpiryBucket(bucket, f.monthsLeft)) continue;
        // The CBBC search's ranges are its own: kinds, issuer and expiry only.
        if (kind == 'N') {
            found.emplace_back(c.code);
            continue;
        }
        if (moneyness == 1 && !(f.moneyness > 0)) continue;
        if (moneyness == 2 && !(f.moneyness < 0)) continue;
        if (moneyness != 0 && !deskInRange(std::fabs(f.moneyness), bound(13), bound(17))) continue;
        if (!deskInRange(f.premium, bound(21), bound(25)) ||
            !deskInRange(f.volatility, bound(29), bound(33)) || !deskInRange(f.delta, bound(37), bound(41)) ||
            !deskInRange(f.ratio, bound(45), bound(49)) ||
            !deskInRange(f.effectiveGearing, bound(53), bound(57)) ||
            !deskInRange(c.strike, bound(61), bound(65)))
            continue;
        found.emplace_back(c.code);
    }
    // The head of the reply echoes the request's underlying, issuer and conditions.
    FrameBuilder reply(kTypeReply);
    reply.bytes(frame.subspan(kCodeOffset, kRequestSize - kCodeOffset))
        .i32(static_cast<int32_t>(found.size()));
    for (const std::string& code : found)
        reply.fixedText(code, kReplyCodeWidth);
    return {reply.build()};
}

}  // namespace kq::localmarket
