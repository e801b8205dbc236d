#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kq {

// The texts of the financial analysis that do not depend on the screen: names cut by characters, numbers
// with two decimals, revenue in its unit, legend titles.
struct FinanceTexts {
    static constexpr double kHundredMillions = 100;  // in millions
    static constexpr double kTenMillions = 10;
    static constexpr size_t kChineseTitleLimit = 4;
    static constexpr size_t kLatinTitleLimit = 8;

    // The first `count` characters (code points) of UTF-8 text; a broken sequence counts byte by byte.
    static std::string firstCharacters(std::string_view text, size_t count);
    static size_t characterCount(std::string_view text);
    // "%.2f" of the value read in single precision.
    static std::string fixed2(double value);

    struct Scaled {
        double value = 0;
        std::string unitKey;  // "亿", "千万" or "百万"
    };
    // Revenue in millions in the largest unit it fills; a missing value stays as it is, in millions.
    static Scaled scaledIncome(double millions);

    // A legend title with Chinese in it is cut to four characters from five on, without a mark; any other
    // is cut to eight characters and "..." from nine on.
    static std::string shortenedTitle(std::string_view title);
};

}  // namespace kq
