/*
 * Cuts texts by code point and formats amounts for display, without any state. Counting and
 * cutting both advance through the same UTF-8 length helper, so a title's measured length and its
 * cut agree on what one character is.
 */
#include "features/ipo/core/FinanceTexts.h"

#include "features/ipo/core/FinanceAnalyseData.h"
#include "foundation/StringUtils.h"

#include <fmt/format.h>

#include <cmath>

namespace kq {
namespace {

// The length of the UTF-8 sequence starting at `lead`; 1 for a byte that starts none.
size_t financeSequenceLength(std::string_view text, size_t at) {
    // The lead byte's high bits give the length: 0xE4 shifted right by 4 is 0xE, so three bytes.
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 1;
    // A sequence cut off by the end of the text counts as one byte, which keeps positions within
    // the text.
    if (at + length > text.size()) return 1;
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 1;
    return length;
}

}  // namespace

std::string FinanceTexts::firstCharacters(std::string_view text, size_t count) {
    size_t at = 0;
    for (size_t taken = 0; taken < count && at < text.size(); ++taken)
        at += financeSequenceLength(text, at);
    return std::string(text.substr(0, at));
}

size_t FinanceTexts::characterCount(std::string_view text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); at += financeSequenceLength(text, at))
        ++count;
    return count;
}

std::string FinanceTexts::fixed2(double value) {
    // The detour through float drops digits a float cannot hold: 16777217 prints as "16777216.00".
    return fmt::format("{:.2f}", static_cast<double>(static_cast<float>(value)));
}

FinanceTexts::Scaled FinanceTexts::scaledIncome(double millions) {
    if (!FinanceMissingValue::isMissing(millions)) {
        // The larger unit is tested first, since 250 passes both tests: it gives 2.5 "亿", while 35
        // gives 3.5 "千万".
        if (millions >= kHundredMillions) return {millions / kHundredMillions, "亿"};
        if (millions >= kTenMillions) return {millions / kTenMillions, "千万"};
    }
    return {millions, "百万"};
}

std::string FinanceTexts::shortenedTitle(std::string_view title) {
    const size_t length = characterCount(title);
    if (StringUtils::isIncludeChinese(title))
        return length > kChineseTitleLimit ? firstCharacters(title, kChineseTitleLimit) : std::string(title);
    return length > kLatinTitleLimit ? firstCharacters(title, kLatinTitleLimit) + "..." : std::string(title);
}

}  // namespace kq
