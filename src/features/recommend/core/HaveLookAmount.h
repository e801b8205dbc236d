#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kq {

// The view-count badge's text and colour: the count written short (ten thousands as "万"), and a ramp from
// yellow to orange-red over twenty steps of the count.
class HaveLookAmount {
public:
    struct Rgb {
        uint8_t red = 0;
        uint8_t green = 0;
        uint8_t blue = 0;
        bool operator==(const Rgb&) const = default;
    };

    // Colour i belongs to the counts below threshold i and not below the one before it.
    static constexpr std::array<std::string_view, 20> kColors = {
        "0xf2e928", "0xf0e600", "0xf0dc00", "0xf0d200", "0xffc800", "0xffbe00", "0xffb400",
        "0xffaa00", "0xffaa00", "0xff9600", "0xff8c00", "0xff7800", "0xff6e00", "0xff6400",
        "0xff641e", "0xff6428", "0xff6432", "0xff5a00", "0xff5000", "0xff4600"};
    // The ascending thresholds, held as decimal text as the ramp was written.
    static constexpr std::array<std::string_view, 20> kThresholds = {
        "0",     "100",   "200",   "400",   "800",   "1600",  "3000",  "5000",  "7500",  "10000",
        "13000", "16000", "20000", "25000", "30000", "35000", "40000", "50000", "65000", "80000"};
    // Counts from the last threshold on take the colour of counts below 0.
    static constexpr Rgb kBeyondRamp{242, 233, 40};
    static constexpr std::string_view kTenThousand = "万";

    // "--" below 0, the count up to 9999, else the ten thousands with one decimal and the localized "万".
    static std::string getStrAmountOfHavelooked(int64_t count);
    static Rgb mapColorWithValue(int64_t count);
    // "#rrggbb" or "0xrrggbb", any case, white space at either end ignored; black when not six digits.
    static Rgb hexStringToColor(std::string_view text);
};

}  // namespace kq
