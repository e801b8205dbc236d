#include "features/chart/core/KQKlineBaseJSZB.h"

#include "features/chart/core/KQKlineEMA.h"
#include "features/chart/core/KQKlineSMA.h"
#include "features/chart/core/KQKlineVol.h"
#include "foundation/AppSetting.h"

#include <array>
#include <utility>

namespace kq {

namespace {

constexpr std::array<std::string_view, 6> kOverlayTitles = {"SMA", "EMA", "BOLL", "MAHL", "SAR", "SARv"};
constexpr std::array<std::pair<int64_t, std::string_view>, 9> kSubChartTitles = {{
    {1, "VOL"},
    {2, "MACD"},
    {4, "RSI"},
    {8, "WRSI"},
    {16, "KDJ"},
    {32, "KD"},
    {64, "%R"},
    {128, "DMI"},
    {256, "Mtm"},
}};

}  // namespace

std::string_view KQKlineBaseJSZB::overlayTitle(int64_t type) {
    if (type < 0 || type >= static_cast<int64_t>(kOverlayTitles.size())) {
        return {};
    }
    return kOverlayTitles[static_cast<size_t>(type)];
}

std::string_view KQKlineBaseJSZB::subChartTitle(int64_t bit) {
    for (const auto& [value, title] : kSubChartTitles) {
        if (value == bit) {
            return title;
        }
    }
    return {};
}

std::unique_ptr<KQKlineBaseJSZB> KQKlineBaseJSZB::klineZBObjectWithType(int64_t type) {
    switch (type) {
    case kOverlaySMA:
        return std::make_unique<KQKlineSMA>();
    case kOverlayEMA:
        return std::make_unique<KQKlineEMA>();
    default:
        return nullptr;
    }
}

std::unique_ptr<KQKlineBaseJSZB> KQKlineBaseJSZB::jszbObjectWithType(int64_t type) {
    std::unique_ptr<KQKlineBaseJSZB> indicator;
    if (type == kSubChartVOL) {
        indicator = std::make_unique<KQKlineVol>();
    }
    if (indicator) {
        indicator->setJszbType(type);
    }
    return indicator;
}

void KQKlineBaseJSZB::draw(ChartCanvas& canvas) {
    const std::array<ChartPoint, 4> lines = {{
        {x(), y() - kTitleRowHeight},
        {x() + w(), y() - kTitleRowHeight},
        {x(), y()},
        {x() + w(), y()},
    }};
    canvas.strokeSegments(lines, ThemeColor::colorWithName("kline-frameboard"), 1);
}

std::vector<float> KQKlineBaseJSZB::EXSMOOTHWithCoefficientN(int n, std::span<const float> data) {
    if (data.empty()) {
        return {};
    }
    const float a = static_cast<float>(2.0 / (static_cast<double>(n) + 1.0));
    const float keep = 1.0f - a;
    std::vector<float> out(data.size());
    out[0] = data[0];
    for (size_t i = 1; i < data.size(); ++i) {
        const float kept = out[i - 1] * keep;
        const float moved = a * data[i];
        out[i] = kept + moved;
    }
    return out;
}

float KQKlineBaseJSZB::getRKAvgLineYCoordinateWithValue(float value) const {
    if (m_highestKline == 0) {
        return 0;
    }
    const float fraction = (m_highestKline - value) / (m_highestKline - m_lowestKline);
    return static_cast<float>(y() + static_cast<double>(fraction) * h());
}

float KQKlineBaseJSZB::centreXOfPosition(int64_t k) const {
    const float currentW = m_klineWindow ? m_klineWindow->currentW() : 0;
    const float gap = m_isFS > 0 ? 0 : 2;
    const float offset = static_cast<float>(k) * currentW;
    return static_cast<float>(x() + static_cast<double>(offset) + static_cast<double>((currentW - gap) / 2));
}

ThemeColor KQKlineBaseJSZB::riseColor() {
    return ThemeColor::colorWithName(AppSetting::defaultSetting().isGreenUP() ? "g-green" : "g-red");
}

ThemeColor KQKlineBaseJSZB::fallColor() {
    return ThemeColor::colorWithName(AppSetting::defaultSetting().isGreenUP() ? "g-red" : "g-green");
}

ThemeColor KQKlineBaseJSZB::pingColor() {
    return ThemeColor::colorWithName("g-appColor");
}

void KQKlineBaseJSZB::drawReadOutRow(ChartCanvas& canvas, std::span<const ReadOutPair> pairs) const {
    constexpr double kFontSize = 12;
    constexpr double kBandHeight = 20;
    constexpr double kPairGap = 15;
    double at = x();
    for (const auto& pair : pairs) {
        const ChartSize label = canvas.textSize(pair.label, kFontSize);
        const double top = (kBandHeight - label.height) / 2;
        canvas.drawText(pair.label, {at, top}, pair.color, kFontSize);
        at += label.width;
        canvas.drawText(pair.value, {at, top}, pair.color, kFontSize);
        at += canvas.textSize(pair.value, kFontSize).width + kPairGap;
    }
}

}  // namespace kq
