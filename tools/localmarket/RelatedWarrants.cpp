#include "localmarket/RelatedWarrants.h"

#include <cstdio>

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
        const char* side = n % 2 == 0 ? (bullBear ? "牛" : "购") : (bullBear ? "熊" : "沽");
        security.nameHans = std::string("腾讯") + side + std::to_string(n + 1);
        security.nameHant = security.nameHans;
        security.nameEn = std::string("TENCENT ") + (n % 2 == 0 ? "C " : "P ") + std::to_string(n + 1);
        security.initials = security.code.substr(1);
        security.lot = 10000;
        security.previousClose = 0.05f + 0.01f * static_cast<float>(n);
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

}  // namespace kq::localmarket
