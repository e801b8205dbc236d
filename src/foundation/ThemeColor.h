#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kq {

// A colour of the theme, resolved from a colour key through the table of the current skin.
//
// Every coloured thing on screen is named by a key ("g-appColor", "market-background0", …), never by a fixed
// value. A key resolves through one of three unlocalized string tables chosen by the skin (`AppSetting`
// `skinType`): 1 "BlackSkin", 2 "DarkMode", anything else "WhiteSkin". A table's value is a colour number in
// hexadecimal, RRGGBB. A key the table does not hold is read as a colour number itself, which is what makes
// literal keys such as "0xec5454" work in every skin, and an ordinary missing key black.
//
// A key's colour number is kept per thread and skin once looked up; the skin is read on every call and the
// kept numbers go whenever the bundle's texts may change, so a change of skin, tables or language reaches
// every colour looked up afterwards. Safe from any thread.
//
// Components are between 0 and 1; values outside are clamped, as the screen's colour type does.
class ThemeColor {
public:
    static constexpr std::string_view kWhiteSkinTable = "WhiteSkin";
    static constexpr std::string_view kBlackSkinTable = "BlackSkin";
    static constexpr std::string_view kDarkModeTable = "DarkMode";

    // The keys the colour operations themselves use.
    static constexpr std::string_view kAppColor = "g-appColor";
    static constexpr std::string_view kRed = "g-red";
    static constexpr std::string_view kGreen = "g-green";
    static constexpr std::string_view kBlue = "g-blue";
    static constexpr std::string_view kYellow = "g-yellow";
    static constexpr std::string_view kBackground1 = "g-background1";
    static constexpr std::string_view kPortfolioAlter = "portfolio-alter";

    // Order sides of colorTradeBuySellWithValue(): callers pass 1 for a stored side below 2, else 2.
    static constexpr int32_t kTradeSideBuy = 1;
    static constexpr int32_t kTradeSideSell = 2;

    // Mean component above which a colour counts as light.
    static constexpr double kLightThreshold = 0.8;

    // Every key the screens name; each of the three tables holds all of them.
    static std::span<const std::string_view> themeKeys();

    ThemeColor() = default;
    ThemeColor(double red, double green, double blue, double alpha = 1);
    // From 0–255 components.
    static ThemeColor fromRGB(int red, int green, int blue, double alpha = 1);
    // The lowest 24 bits as RRGGBB; higher bits never carry an alpha.
    static ThemeColor fromNumber(uint32_t number, double alpha = 1);

    double red() const { return m_red; }
    double green() const { return m_green; }
    double blue() const { return m_blue; }
    double alpha() const { return m_alpha; }
    // 0–255, rounded.
    int red255() const;
    int green255() const;
    int blue255() const;

    bool operator==(const ThemeColor&) const = default;

    // "BlackSkin" for 1, "DarkMode" for 2, "WhiteSkin" for 0 and any other value.
    static std::string_view tableNameForSkin(int64_t skinType);
    // Unsigned hexadecimal: leading white space skipped, an optional "0x"/"0X", digits up to the first
    // character that is not one; no digits read as 0. Digits beyond 32 bits keep the lowest 32.
    static uint32_t colorNumberFromString(std::string_view text);

    // The key's colour in the current skin.
    static ThemeColor colorWithName(std::string_view key);
    static ThemeColor colorWithName(std::string_view key, float alpha);
    static ThemeColor colorWithName(std::string_view key, float alpha, int64_t skinType);

    // The rise colour for a value above 0, the fall colour below, "g-appColor" for exactly 0 (no tolerance).
    static ThemeColor colorWithValue(float value);
    // The caller's colours by the current convention: above 0 `green` when green rises, else `red`; below 0
    // the other one; `gray` for 0.
    static ThemeColor colorWithValue(float value, const ThemeColor& red, const ThemeColor& green,
                                     const ThemeColor& gray);
    static ThemeColor colorWithValue(float value, const ThemeColor& red, const ThemeColor& green,
                                     const ThemeColor& gray, bool isGreenUP);
    // Fixed red for a buy, fixed blue for a sell, whatever the skin and convention; "g-appColor" otherwise.
    static ThemeColor colorTradeBuySellWithValue(int32_t side);
    // Alternating table rows: the first (and every second after it) "portfolio-alter", the others
    // "g-background1".
    static std::array<ThemeColor, 2> controlAlternatingRowBackgroundColors();

    // Each RGB component plus (minus) `amount`; alpha 1, the receiver's alpha is not kept.
    ThemeColor lightenColorByValue(float amount) const;
    ThemeColor darkenColorByValue(float amount) const;
    // The mean of red, green and blue is above 0.8 (a grey's level is that mean).
    bool isLightColor() const;

private:
    double m_red = 0;
    double m_green = 0;
    double m_blue = 0;
    double m_alpha = 1;
};

}  // namespace kq
