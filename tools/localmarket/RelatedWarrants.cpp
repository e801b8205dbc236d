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
        security.nameHans = std::string("腾讯") + issuer.hans + side.hans + number;
        security.nameHant = std::string("騰訊") + issuer.hant + side.hant + number;
        security.nameEn = std::string("TENCENT ") + issuer.english + " " + side.english + " " + number;
        security.initials = security.code.substr(1);
        security.lot = 10000;
        // On the price grid, as every traded price is: an unchanged price then shows no change at all, not
        // a float's "-0.000".
        security.previousClose = static_cast<float>(SecurityUniverse::onGrid(
            SecurityUniverse::Exchange::HongKong, 0.05 + 0.01 * static_cast<double>(n)));
        universe.add(std::move(security));
    }
}

std::optional<KeyFigureSecurities::Terms> RelatedWarrants::termsOf(const std::string& code) {
    if (const auto terms = KeyFigureSecurities::termsOf(code)) return terms;
    const auto number = numberOf(code);
    if (!number) return std::nullopt;
    const auto [bullBear, n] = *number;
    KeyFigureSecurities::Terms terms;
    terms.strike = 300.0f + 10.0f * static_cast<float>(n);
    terms.expiry = 20270630 + (n % 6) * 100;
    terms.conversion = 100.0f;
    terms.direction = n % 2 == 0 ? 1 : 2;
    terms.underlying = kUnderlying;
    terms.callPrice = bullBear ? terms.strike + (n % 2 == 0 ? 10.0f : -10.0f) : 0;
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

std::string RelatedWarrants::extensionFile() {
    std::string text;
    for (int n = 0; n < kBullBears; ++n) {
        const std::string code = codeOf(62001, n);
        const auto terms = termsOf(code);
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
