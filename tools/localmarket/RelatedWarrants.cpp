#include "localmarket/RelatedWarrants.h"

#include <cstdio>
#include <iterator>

namespace kq::localmarket {

namespace {

std::string codeOf(int base, int i) {
    char text[16];
    std::snprintf(text, sizeof text, "E%05d", base + i);
    return text;
}

// Which generated code, by its number: 0-based among the warrants or the CBBCs.
std::optional<std::pair<bool, int>> numberOf(const std::string& code) {
    for (int i = 0; i < RelatedWarrants::kWarrants; ++i) {
        if (code == codeOf(14001, i)) return std::pair{false, i};
    }
    for (int i = 0; i < RelatedWarrants::kBullBears; ++i) {
        if (code == codeOf(62001, i)) return std::pair{true, i};
    }
    return std::nullopt;
}

// The issuers the generated contracts take in turn, simplified, traditional and English, so that each name
// carries its issuer where the market's short names do and the group file's traditional name encodes in
// Big5-HKSCS.
struct Issuer {
    const char* hans;
    const char* hant;
    const char* english;
};
constexpr Issuer kIssuers[] = {
    {"瑞银", "瑞銀", "UB"}, {"法兴", "法興", "SG"}, {"摩通", "摩通", "JP"}, {"东亚", "東亞", "BE"}};

struct Side {
    const char* hans;
    const char* hant;
    const char* english;
};
Side sideOf(bool bullBear, int n) {
    if (bullBear) return n % 2 == 0 ? Side{"牛", "牛", "R"} : Side{"熊", "熊", "B"};
    return n % 2 == 0 ? Side{"购", "購", "C"} : Side{"沽", "沽", "P"};
}

// The generated terms as shares of the underlying's previous close. Calls strike above it and puts below,
// further out down the list; bulls are called below it and bears above, the first ones close to it.
struct Shares {
    float strike;
    float callPrice;  // 0 for a warrant
};
Shares sharesOf(bool bullBear, int n) {
    const float step = static_cast<float>(n / 2);
    const bool up = n % 2 == 0;
    if (!bullBear) return {up ? 1.02f + 0.02f * step : 0.98f - 0.02f * step, 0};
    const float call = up ? 0.99f - 0.012f * step : 1.01f + 0.012f * step;
    return {up ? call - 0.02f : call + 0.02f, call};
}

// Shares of the underlying per contract: the lot over the conversion.
constexpr float kRatio = 100.0f;

}  // namespace

void RelatedWarrants::addTo(SecurityUniverse& universe) {
    for (int i = 0; i < kWarrants + kBullBears; ++i) {
        const bool bullBear = i >= kWarrants;
        const int n = bullBear ? i - kWarrants : i;
        SecurityUniverse::Security security;
        security.code = codeOf(bullBear ? 62001 : 14001, n);
        if (universe.find(security.code)) continue;
        security.exchange = SecurityUniverse::Exchange::HongKong;
        security.type = bullBear ? 'N' : 'W';
        const Issuer& issuer = kIssuers[static_cast<size_t>(n / 2) % std::size(kIssuers)];
        const Side side = sideOf(bullBear, n);
        const std::string number = std::to_string(n + 1);
        security.nameHans = std::string("腾云") + issuer.hans + side.hans + number;
        security.nameHant = std::string("騰雲") + issuer.hant + side.hant + number;
        security.nameEn = std::string("TENGYUN ") + issuer.english + " " + side.english + " " + number;
        security.initials = security.code.substr(1);
        security.lot = 10000;
        const auto terms = termsOf(universe, security.code);
        if (!terms) continue;
        // On the price grid, as every traded price is: an unchanged price then shows no change at all, not
        // a float's "-0.000".
        // A warrant's time value grows with its distance from the money; a CBBC's charge is small.
        const double extra = bullBear ? 0.005 : 0.03 + 0.004 * static_cast<double>(n / 2);
        security.previousClose = KeyFigureSecurities::contractPrice(
            *terms, KeyFigureSecurities::underlyingLevel(universe, kUnderlying), security.lot, extra);
        universe.add(std::move(security));
    }
}

std::optional<KeyFigureSecurities::Terms> RelatedWarrants::termsOf(const SecurityUniverse& universe,
                                                                   const std::string& code) {
    if (const auto terms = KeyFigureSecurities::termsOf(universe, code)) return terms;
    const auto number = numberOf(code);
    const float level = KeyFigureSecurities::underlyingLevel(universe, kUnderlying);
    if (!number || level <= 0) return std::nullopt;
    const auto [bullBear, n] = *number;
    const Shares shares = sharesOf(bullBear, n);
    KeyFigureSecurities::Terms terms;
    terms.strike = KeyFigureSecurities::priceAt(level, shares.strike);
    terms.expiry = 20270630 + (n % 6) * 100;
    terms.conversion = 10000 / kRatio;
    terms.direction = n % 2 == 0 ? 1 : 2;
    terms.underlying = kUnderlying;
    terms.callPrice = KeyFigureSecurities::priceAt(level, shares.callPrice);
    terms.lastTradeDate = terms.expiry - 1;
    return terms;
}

std::vector<std::string> RelatedWarrants::linkOf(const std::string& underlying) {
    if (underlying != kUnderlying) return {};
    std::vector<std::string> codes{"13579", "13580"};
    for (int i = 0; i < kWarrants; ++i)
        codes.push_back(codeOf(14001, i).substr(1));
    codes.insert(codes.end(), {"61234", "61235"});
    for (int i = 0; i < kBullBears; ++i)
        codes.push_back(codeOf(62001, i).substr(1));
    return codes;
}

std::string RelatedWarrants::extensionFile(const SecurityUniverse& universe) {
    std::string text;
    for (int n = 0; n < kBullBears; ++n) {
        const std::string code = codeOf(62001, n);
        const auto terms = termsOf(universe, code);
        if (!terms) continue;
        const std::string key = "A" + code.substr(1);
        char price[32];
        std::snprintf(price, sizeof price, "%.3f", static_cast<double>(terms->callPrice));
        text += key + ".CBBC_Type," + (terms->direction == 1 ? "bull" : "bear") + "\r\n";
        text += key + ".CallPrice," + price + "\r\n";
        text += key + ".FinCharge,0.05\r\n";
        text += key + ".LTD," + std::to_string(terms->lastTradeDate) + "\r\n";
    }
    return text;
}

}  // namespace kq::localmarket
