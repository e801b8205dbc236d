// Stock codes between the trade link (a bare exchange code and a market) and the security codes of the rest
// of the system (a market letter and the padded code). The variants differ on purpose: each serves its own
// callers, and the tests hold them to their tables.
#include "trade/brokers/TraderTools.h"

#include "foundation/JQWConfigValue.h"

#include <string>

namespace kq {

namespace {

// Markets whose codes are neither padded nor lettered (Taiwan, Singapore, Australia and the rest).
bool isUnpaddedMarket(int32_t market) {
    return market >= 7 && market <= 16;
}

bool isMainlandMarket(int32_t market) {
    return (market >= 2 && market <= 5) || market == 17 || market == 18 || market == 19;
}

int widthOf(int32_t market) {
    return isMainlandMarket(market) ? 6 : 5;
}

int64_t valueOf(std::string_view code) {
    return JQWConfigValue::leadingInteger(code);
}

std::string padded(int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) {
        digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    }
    return digits;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool isLetters(std::string_view code) {
    if (code.empty()) {
        return false;
    }
    for (const char c : code) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
            return false;
        }
    }
    return true;
}

bool isDigitsOnly(std::string_view code) {
    for (const char c : code) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

bool hasMarketLetter(std::string_view code) {
    return !code.empty() && (code.front() == 'E' || code.front() == 'A' || code.front() == 'B');
}

std::string_view mainlandLetter(std::string_view code) {
    return startsWith(code, "60") ? "B" : "A";
}

// The board digit a back office drops with the leading zeros; 0 when the market has none here.
char boardDigit(int32_t market, bool withConnect) {
    switch (market) {
    case 3: return '2';
    case 4: return '6';
    case 5: return '9';
    case 18: return withConnect ? '6' : 0;
    default: return 0;
    }
}

// Pads the value and, when zeros were added, puts the board digit back in front.
std::string paddedWithBoard(std::string_view code, int64_t value, int32_t market, bool withConnect) {
    std::string out = padded(value, widthOf(market));
    const char digit = boardDigit(market, withConnect);
    if (digit != 0 && code.size() < out.size() && out.front() != digit) {
        out.front() = digit;
    }
    return out;
}

}  // namespace

std::string TraderTools::allocString_Short2FullCode(std::optional<std::string_view> code, int32_t market) {
    if (!code) {
        return {};
    }
    const std::string_view c = *code;
    if (market == 0 || market == 100) {
        return isLetters(c) ? "N" + std::string(c) : std::string(c);
    }
    if (market == 17) {
        // A code without a number comes back as it is, as it does for the other padded markets.
        const int64_t value = valueOf(c);
        return value > 0 ? std::string(mainlandLetter(c)) + padded(value, 6) : std::string(c);
    }
    if (market == 6) {
        return "N" + std::string(c);
    }
    if (market == 18) {
        return "B" + std::string(c);
    }
    if (isUnpaddedMarket(market)) {
        return std::string(c);
    }
    std::string_view letter = "E";
    int width = 5;
    switch (market) {
    case 2:
    case 3:
    case 19: letter = "A"; width = 6; break;
    case 4:
    case 5: letter = "B"; width = 6; break;
    default: break;
    }
    // The market's letter replaces any letter the code came with.
    const std::string_view rest = hasMarketLetter(c) ? c.substr(1) : c;
    const int64_t value = valueOf(rest);
    if (value > 0) {
        return std::string(letter) + padded(value, width);
    }
    return std::string(rest);
}

std::optional<std::string> TraderTools::stockCodeOfCode(std::optional<std::string_view> code,
                                                        std::optional<std::string_view> marketCode) {
    if (!code || code->empty() || !marketCode || marketCode->empty()) {
        return std::nullopt;
    }
    return allocString_Short2FullCode(code, getMarketSignToMarkettyid(*marketCode));
}

std::string TraderTools::allocString_FullCode_NEW(std::string_view code, int32_t market) {
    if (market == 0 || isUnpaddedMarket(market)) {
        return std::string(code);
    }
    if (market == 6) {
        return "N" + std::string(code);
    }
    if (hasMarketLetter(code)) {
        return std::string(code);
    }
    if (!isDigitsOnly(code)) {
        return market == 1 ? "E" + std::string(code) : std::string(code);
    }
    const int64_t value = valueOf(code);
    if (value <= 0) {
        return std::string(code);
    }
    const std::string digits = paddedWithBoard(code, value, market, true);
    std::string_view letter = "E";
    switch (market) {
    case 2:
    case 3:
    case 19: letter = "A"; break;
    case 4:
    case 5:
    case 18: letter = "B"; break;
    case 17: letter = mainlandLetter(code); break;
    default: break;
    }
    return std::string(letter) + digits;
}

std::string TraderTools::allocString_Short2FullCode_NoPrefex_new(std::string_view code, int32_t market) {
    if (market >= 6 && market <= 16) {
        return std::string(code);
    }
    const int64_t value = valueOf(code);
    if (value <= 0) {
        return std::string(code);
    }
    return paddedWithBoard(code, value, market, false);
}

}  // namespace kq
