#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kq {

struct RankingRow;

// The four texts of a ranking row and the colour keys they are drawn in. Value texts by ranking kind: kinds 0
// to 6 a signed percentage, 7 and 8 a big number with units (a volume ratio below 10,000 with two decimals,
// in every language), any other the empty text.
struct RankingRowTexts {
    // Name and code of a security in the user's watchlist: red 48, green 143, blue 255.
    static constexpr uint32_t kPortfolioRgb = 0x308FFF;

    std::string code;  // without its market letter
    std::string name;
    std::string price;
    std::string value;
    std::string_view priceColorKey;
    std::string_view valueColorKey;
    bool inPortfolio = false;  // name and code in kPortfolioRgb, else "g-yellow"

    bool operator==(const RankingRowTexts&) const = default;

    // `name`: the security master's name of the code ("" when unknown). `overSea`: the user's edition hides
    // mainland figures ("--"). A price or value that is not a finite number, or the largest float that
    // stands for no value, shows as the empty text.
    static RankingRowTexts of(const RankingRow& row, std::string name, bool overSea, bool inPortfolio);

    static std::string valueText(int32_t sortingType, float indicator);
    static std::string_view valueColorKeyOf(int32_t sortingType, float indicator);
};

}  // namespace kq
