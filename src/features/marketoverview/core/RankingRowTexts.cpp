/*
 * Turns a ranked row into the texts and color keys a panel cell shows. The ranking kind decides
 * how the indicator is written and whether its color follows its value, while the price color
 * follows the row's rise/fall sign. Mainland codes viewed with the oversea flag set get dashes in
 * place of both figures.
 */
#include "features/marketoverview/core/RankingRowTexts.h"

#include "features/marketoverview/core/RankingRow.h"
#include "foundation/Preferences.h"
#include "foundation/ThemeColor.h"
#include "marketdata/model/records/FloatText.h"
#include "marketdata/model/records/ReportBase.h"

#include <cmath>
#include <limits>

namespace kq {

namespace {

constexpr int32_t kLastPercentKind = 6;
constexpr int32_t kVolumeRatioKind = 7;
constexpr int32_t kTurnoverKind = 8;
constexpr float kVolumeRatioUnitsFrom = 10000;

// The largest float counts as no figure, just like NaN and the infinities.
bool isShownFigure(float value) {
    return std::isfinite(value) && value != std::numeric_limits<float>::max();
}

}  // namespace

// Kinds 0 to 6 are written as percentages, 7 and 8 as plain or shortened numbers; any other kind
// gives an empty text.
std::string RankingRowTexts::valueText(int32_t sortingType, float indicator) {
    if (!isShownFigure(indicator)) return {};
    if (sortingType >= 0 && sortingType <= kLastPercentKind)
        return ReportBase::formatStringWithFloatValue(indicator, true, true);
    // A volume ratio is a small number: the plain big-number text would cut 2.5 to "2", and in the letter
    // units of English and traditional Chinese it writes no decimals at all below 10,000.
    if (sortingType == kVolumeRatioKind) {
        // The magnitude is compared, so -12000 takes the shortened form just as 12000 does.
        return std::fabs(indicator) < kVolumeRatioUnitsFrom
                   ? FloatText::fixed(indicator, 2)
                   : ReportBase::ZXG_alloc_bigFloatPrecision_2(indicator);
    }
    if (sortingType == kTurnoverKind) return ReportBase::ZXG_alloc_bigFloatPrecision_2(indicator);
    return {};
}

// Kinds 7 and 8 are amounts without a direction, so they keep the neutral color, as does a figure
// that cannot be shown.
std::string_view RankingRowTexts::valueColorKeyOf(int32_t sortingType, float indicator) {
    if (sortingType >= 0 && sortingType <= kLastPercentKind && isShownFigure(indicator))
        return Preferences::colorKeyFromFloat(indicator);
    return ThemeColor::kAppColor;
}

RankingRowTexts RankingRowTexts::of(const RankingRow& tick, std::string name, bool overSea,
                                    bool inPortfolio) {
    RankingRowTexts texts;
    texts.name = std::move(name);
    texts.code = ReportBase::getRemovePrefixStockCode(tick.ItemCode);
    texts.inPortfolio = inPortfolio;
    // Both colors are set before the early return below, so a dashed row is neutral too.
    texts.priceColorKey = ThemeColor::kAppColor;
    texts.valueColorKey = ThemeColor::kAppColor;
    if (ReportBase::isChinaMarket(tick.ItemCode) && overSea) {
        texts.price = "--";
        texts.value = "--";
        return texts;
    }
    // An unusable price leaves its text empty, though its color is still chosen below.
    if (isShownFigure(tick.nominal)) texts.price = ReportBase::formatPrice(tick.ItemCode, tick.nominal);
    texts.value = valueText(tick.sortingType, tick.indicator);
    texts.valueColorKey = valueColorKeyOf(tick.sortingType, tick.indicator);
    // Taken from cRF and not from the indicator, so a row ranked by turnover still shows whether
    // its price rose or fell.
    const int8_t riseFall = tick.cRF;
    texts.priceColorKey = riseFall > 0   ? Preferences::riseColorKey()
                          : riseFall < 0 ? Preferences::fallColorKey()
                                         : Preferences::pingColorKey();
    return texts;
}

}  // namespace kq
