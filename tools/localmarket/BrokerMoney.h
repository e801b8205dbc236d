#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kq::localmarket {

// Prices and amounts of the local broker as whole numbers of 1/10000, so that a fill moves cash by exactly
// price times quantity, with no rounding drift over a day of fills.
class BrokerMoney {
public:
    static constexpr int64_t kScale = 10000;

    // "12.5", "0.0005", "1000": nothing for anything else (signs, exponents, more than four decimals,
    // separators, amounts past 10^12).
    static std::optional<int64_t> parse(std::string_view text);
    // At least `minDecimals` decimals, more where the value needs them (up to four).
    static std::string format(int64_t units, int minDecimals = 2);
    // A simulated trade price onto the grid of units.
    static int64_t fromPrice(double price);
};

}  // namespace kq::localmarket
