#include "foundation/ThemeColor.h"

#include "foundation/AppSetting.h"
#include "foundation/Preferences.h"
#include "foundation/ThemeColorLookups.h"
#include "platform/Bundle.h"
#include "platform/BundleGeneration.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <string>

namespace kq {

namespace {

constexpr std::string_view kThemeKeys[] = {
    // Shared by all screens.
    "g-appColor",
    "g-appSecondColor",
    "g-appThirdColor",
    "g-background1",
    "g-background2",
    "g-background3",
    "g-blue",
    "g-bulingbuling",
    "g-buy",
    "g-enabled-background",
    "g-green",
    "g-red",
    "g-sell",
    "g-seperator",
    "g-yellow",
    // Main navigation, window chrome and panels.
    "main-blue",
    "main-frame",
    "main-navTitle",
    "main-navTitle-selected",
    "main-panel-frame",
    "main-selection",
    "main-tabSelection",
    "main-tabSelectionTitle",
    "main-windowBG",
    // Quote tables.
    "market-background",
    "market-background0",
    "market-background1",
    "market-background2",
    "market-background3",
    "market-background4",
    "market-background5",
    "market-background6",
    "market-background7",
    "market-background8",
    "market-scrollViewBG",
    "market-selectionFillColor",
    "market-selectionStrokeColor",
    // Charts.
    "kline-GrayColor",
    "kline-PrecloseColor",
    "kline-PriceBackGroundColor",
    "kline-frameboard",
    "kline-jszbnormal",
    "kline-jszbselected",
    "kline-powerDataBG",
    "kline-powerDataBorder",
    "kline-showdata",
    "kline-toolbarselected",
    "kline-trendQuan",
    // Stock page cards, money flow, trading-window quote panels.
    "stocks-FoudDistribution-1",
    "stocks-FoudDistribution-2",
    "stocks-FoudDistribution-3",
    "stocks-FoudDistribution-4",
    "stocks-FoudDistribution-BLUE",
    "stocks-FoudDistribution-IN",
    "stocks-FoudDistribution-OUT",
    "stocks-FoudDistribution-RED",
    "stocks-FoudDistribution-X-Y",
    "stocks-StockDetailOfBuySellTableCell-buy3",
    "stocks-StockDetailOfBuySellTableCell-sell3",
    "stocks-StockDetailOfBuySellView-TXT",
    "stocks-StockDetailOfContributionView_TableRowView-Back",
    "stocks-StockDetailOfContributionView_TableRowView-gridline",
    "stocks-StockDetailOfFastTransactionView-TXT",
    "stocks-StockDetailOfFoudFlowView-TXT",
    "stocks-StockDetailOfFoudFlowView-Val",
    "stocks-StockDetailOfIndicatorsView-Flsh_Ping",
    "stocks-StockDetailOfNominalPriceView-TextField",
    "stocks-StockDetailOfNominalPriceView-reflsh",
    "stocks-StockDetailOfNominalPrice_rightSet-backColor",
    "stocks-TickTableCell-Flsh_Ping",
    "stocks-TradingOfBuySell_MiniView-TextField",
    "stocks-TradingOfBuySell_MiniViewCell-Buy3",
    "stocks-TradingOfBuySell_MiniViewCell-Sell3",
    "stocks-stocks-TXT",
    "stocks-stocksTextField-TXT",
    // Broker queue.
    "jjdl-background",
    "jjdl-buybackground",
    "jjdl-buyhiglight",
    "jjdl-sellbackground",
    "jjdl-sellhiglight",
    "jjdl-titleColor",
    // Watchlist.
    "portfolio-alter",
    "portfolio-groupCell",
    "portfolio-groupCellLine",
    "portfolio-selection",
    // Log-in windows.
    "login-loadingTitle",
    "login-seperator",
    "login-textfiledFrame",
    // Pop-up lists and search fields.
    "specialty-controlPopUpButtonNormal",
    "specialty-controlSelection",
    "specialty-searchStock",
    // Order entry.
    "trade-tabSelectionTitle",
    "trade-title",
    // Without family.
    "KlineMiniShowDataBG",
    "XQPopUpButtonBG",
    "apply_lv2_BGColor",
    "apply_lv2_textColor",
    "dalishiReportTitleLableColor",
    "dalishiWindowFrameColor",
    // Window toolbar: the Hong Kong quote badge.
    "toolbar-trialBadge",
    "toolbar-trialTitle",
    "toolbar-delayedTitle",
};

// The order sides keep these in every skin: the order screens must read the same under any theme.
const ThemeColor kTradeBuyRed = ThemeColor::fromRGB(237, 78, 70);
const ThemeColor kTradeSellBlue = ThemeColor::fromRGB(48, 143, 255);

double clampComponent(double value) {
    // NaN lands on 0 rather than travelling into the painter.
    if (!(value > 0)) {
        return 0;
    }
    return std::min(value, 1.0);
}

int toByte(double component) {
    return static_cast<int>(std::lround(component * 255));
}

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::atomic<uint64_t> g_tableLookups{0};

// Literal keys ("0xec5454") are as many as callers make up: past this a skin's kept numbers start again.
constexpr size_t kMaxKeptKeysPerSkin = 1024;

// A key's colour number is kept per thread and per skin once looked up, since views name the same few keys at
// every paint: the skin is still read on every call, so a change of skin reaches every colour looked up
// afterwards, and the kept numbers are forgotten whenever the bundle's texts may have changed (its
// generation: tables forgotten or read from another folder, another language). Here the colour numbers of one
// thread, one map per skin table, valid for one generation of the bundle's texts.
struct KeptColorNumbers {
    uint64_t generation = 0;
    bool valid = false;
    std::array<std::map<std::string, uint32_t, std::less<>>, 3> bySkin;
};

size_t skinSlot(int64_t skinType) {
    switch (skinType) {
    case AppSetting::kSkinBlack:
        return 1;
    case AppSetting::kSkinDarkMode:
        return 2;
    default:
        return 0;
    }
}

uint32_t keptColorNumber(std::string_view key, int64_t skinType) {
    thread_local KeptColorNumbers kept;
    const uint64_t generation = bundleTextsGeneration();
    if (!kept.valid || kept.generation != generation) {
        for (auto& numbers : kept.bySkin) {
            numbers.clear();
        }
        kept.generation = generation;
        kept.valid = true;
    }
    auto& numbers = kept.bySkin[skinSlot(skinType)];
    if (const auto it = numbers.find(key); it != numbers.end()) {
        return it->second;
    }
    g_tableLookups.fetch_add(1, std::memory_order_relaxed);
    // A key the table lacks comes back as itself and is read as a number like any value.
    const std::string value = Bundle::localizedString(key, ThemeColor::tableNameForSkin(skinType));
    const uint32_t number = ThemeColor::colorNumberFromString(value);
    if (numbers.size() >= kMaxKeptKeysPerSkin) {
        numbers.clear();
    }
    numbers.emplace(std::string(key), number);
    return number;
}

}  // namespace

std::span<const std::string_view> ThemeColor::themeKeys() {
    return kThemeKeys;
}

ThemeColor::ThemeColor(double red, double green, double blue, double alpha)
    : m_red(clampComponent(red)),
      m_green(clampComponent(green)),
      m_blue(clampComponent(blue)),
      m_alpha(clampComponent(alpha)) {}

ThemeColor ThemeColor::fromRGB(int red, int green, int blue, double alpha) {
    return ThemeColor(red / 255.0, green / 255.0, blue / 255.0, alpha);
}

ThemeColor ThemeColor::fromNumber(uint32_t number, double alpha) {
    return fromRGB(static_cast<int>((number >> 16) & 0xff), static_cast<int>((number >> 8) & 0xff),
                   static_cast<int>(number & 0xff), alpha);
}

int ThemeColor::red255() const {
    return toByte(m_red);
}

int ThemeColor::green255() const {
    return toByte(m_green);
}

int ThemeColor::blue255() const {
    return toByte(m_blue);
}

std::string_view ThemeColor::tableNameForSkin(int64_t skinType) {
    switch (skinType) {
    case AppSetting::kSkinBlack:
        return kBlackSkinTable;
    case AppSetting::kSkinDarkMode:
        return kDarkModeTable;
    default:
        return kWhiteSkinTable;
    }
}

uint32_t ThemeColor::colorNumberFromString(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isSpace(text[i])) {
        ++i;
    }
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        i += 2;
    }
    uint32_t number = 0;
    for (; i < text.size(); ++i) {
        const int digit = hexDigitValue(text[i]);
        if (digit < 0) {
            break;
        }
        // Only the lowest 24 bits are ever used, so dropping the high ones on overflow loses nothing.
        number = (number << 4) | static_cast<uint32_t>(digit);
    }
    return number;
}

ThemeColor ThemeColor::colorWithName(std::string_view key) {
    return colorWithName(key, 1.0f);
}

ThemeColor ThemeColor::colorWithName(std::string_view key, float alpha) {
    return colorWithName(key, alpha, AppSetting::defaultSetting().skinType());
}

ThemeColor ThemeColor::colorWithName(std::string_view key, float alpha, int64_t skinType) {
    return fromNumber(keptColorNumber(key, skinType), alpha);
}

uint64_t themeColorTableLookups() {
    return g_tableLookups.load(std::memory_order_relaxed);
}

ThemeColor ThemeColor::colorWithValue(float value) {
    if (value > 0) {
        return Preferences::riseColor();
    }
    if (value < 0) {
        return Preferences::fallColor();
    }
    return colorWithName(kAppColor);
}

ThemeColor ThemeColor::colorWithValue(float value, const ThemeColor& red, const ThemeColor& green,
                                      const ThemeColor& gray) {
    return colorWithValue(value, red, green, gray, AppSetting::defaultSetting().isGreenUP());
}

ThemeColor ThemeColor::colorWithValue(float value, const ThemeColor& red, const ThemeColor& green,
                                      const ThemeColor& gray, bool isGreenUP) {
    if (value > 0) {
        return isGreenUP ? green : red;
    }
    if (value < 0) {
        return isGreenUP ? red : green;
    }
    return gray;
}

ThemeColor ThemeColor::colorTradeBuySellWithValue(int32_t side) {
    switch (side) {
    case kTradeSideBuy:
        return kTradeBuyRed;
    case kTradeSideSell:
        return kTradeSellBlue;
    default:
        return colorWithName(kAppColor);
    }
}

std::array<ThemeColor, 2> ThemeColor::controlAlternatingRowBackgroundColors() {
    const int64_t skin = AppSetting::defaultSetting().skinType();
    return {colorWithName(kPortfolioAlter, 1.0f, skin), colorWithName(kBackground1, 1.0f, skin)};
}

ThemeColor ThemeColor::lightenColorByValue(float amount) const {
    return ThemeColor(m_red + amount, m_green + amount, m_blue + amount, 1);
}

ThemeColor ThemeColor::darkenColorByValue(float amount) const {
    return ThemeColor(m_red - amount, m_green - amount, m_blue - amount, 1);
}

bool ThemeColor::isLightColor() const {
    return (m_red + m_green + m_blue) / 3 > kLightThreshold;
}

}  // namespace kq
