#include "foundation/Preferences.h"

#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace kq {

namespace {

// Big sells keep this in every skin, beside the skin's own blue for big buys.
const ThemeColor kBigSellOrange = ThemeColor::fromRGB(253, 156, 51);

std::string printed(const char* format, float value) {
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, format, static_cast<double>(value));
    return length < 0 ? std::string() : std::string(buffer, std::min<size_t>(length, sizeof buffer - 1));
}

}  // namespace

int64_t Preferences::getUPDOWNKEEPWithNomailPrice(float price, float prevclose) {
    const float difference = price - prevclose;
    if (static_cast<double>(difference) > kFlatTolerance) {
        return kStateUp;
    }
    if (static_cast<double>(difference) < -kFlatTolerance) {
        return kStateDown;
    }
    return kStateFlat;
}

ThemeColor Preferences::getUPDOWNKEEPColourWithNomailPrice(float price, float prevclose) {
    switch (getUPDOWNKEEPWithNomailPrice(price, prevclose)) {
    case kStateUp:
        return riseColor();
    case kStateDown:
        return fallColor();
    default:
        return pingColor();
    }
}

std::string Preferences::getArrowStringWithNomailPrice(float price, float prevclose) {
    switch (getUPDOWNKEEPWithNomailPrice(price, prevclose)) {
    case kStateUp:
        return std::string(kUpArrow);
    case kStateDown:
        return std::string(kDownArrow);
    default:
        return {};
    }
}

ThemeColor Preferences::getColorFromFolat(float value) {
    return ThemeColor::colorWithName(colorKeyFromFloat(value));
}

std::string_view Preferences::colorKeyFromFloat(float value) {
    if (value > 0) {
        return ThemeColor::kRed;
    }
    if (value < 0) {
        return ThemeColor::kGreen;
    }
    return ThemeColor::kAppColor;
}

ThemeColor Preferences::getColourWithInOutFlag(int32_t flag) {
    switch (flag) {
    case kInOutBuy:
        return riseColor();
    case kInOutSell:
        return fallColor();
    default:
        return pingColor();
    }
}

ThemeColor Preferences::getColourWithInOutFlag(int32_t flag, double amount, double price) {
    const bool big = amount >= bigTradeThreshold(price);
    switch (flag) {
    case kInOutBuy:
        return big ? ThemeColor::colorWithName(ThemeColor::kBlue) : riseColor();
    case kInOutSell:
        return big ? kBigSellOrange : fallColor();
    default:
        return pingColor();
    }
}

double Preferences::bigTradeThreshold(double price) {
    if (price >= kBigTradePriceHigh) {
        return kBigTradeAmountHigh;
    }
    if (price >= kBigTradePriceMiddle) {
        return kBigTradeAmountMiddle;
    }
    return kBigTradeAmountLow;
}

std::string Preferences::getArrowWithInOutFlag(int32_t flag) {
    switch (flag) {
    case kInOutBuy:
        return std::string(kUpArrow);
    case kInOutSell:
        return std::string(kDownArrow);
    default:
        return std::string(kNeutralMark);
    }
}

std::string Preferences::formatchgPer(float value) {
    return printed("%.2f%%", value);
}

std::string Preferences::formatLB(float value) {
    return printed("%.2f", value);
}

ThemeColor Preferences::riseColor() {
    return ThemeColor::colorWithName(riseColorKey());
}

ThemeColor Preferences::fallColor() {
    return ThemeColor::colorWithName(fallColorKey());
}

ThemeColor Preferences::pingColor() {
    return ThemeColor::colorWithName(pingColorKey());
}

std::string_view Preferences::riseColorKey() {
    return riseColorKey(AppSetting::defaultSetting().isGreenUP());
}

std::string_view Preferences::riseColorKey(bool isGreenUP) {
    return isGreenUP ? ThemeColor::kGreen : ThemeColor::kRed;
}

std::string_view Preferences::fallColorKey() {
    return fallColorKey(AppSetting::defaultSetting().isGreenUP());
}

std::string_view Preferences::fallColorKey(bool isGreenUP) {
    return isGreenUP ? ThemeColor::kRed : ThemeColor::kGreen;
}

std::string_view Preferences::pingColorKey() {
    return ThemeColor::kAppColor;
}

ThemeColor Preferences::returnColorIsInPortfolioWithStockCode(std::string_view code) {
    return ThemeColor::colorWithName(portfolioColorKey(code));
}

std::string_view Preferences::portfolioColorKey(std::string_view code) {
    const std::vector<std::string> codes = AppUser::defaultUser().portfolioCodes();
    const bool inPortfolio = std::find(codes.begin(), codes.end(), code) != codes.end();
    return inPortfolio ? ThemeColor::kBlue : ThemeColor::kYellow;
}

}  // namespace kq
