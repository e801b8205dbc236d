/*
 * Supplies what the chart indicators share: titles, creation by type, smoothing, mapping of values
 * to pixels, and the drawing of lines, read-outs and scales. Two factories build the concrete
 * indicators, one for overlays and one for sub-charts, and return null for an unknown type.
 * Overlay values are placed by the stored range from m_lowestKline to m_highestKline, sub-chart
 * values by a range passed in, and both take horizontal positions from the KLineWindow. Values
 * marked as missing are left out of overlay lines.
 */
#include "features/chart/core/KQKlineBaseJSZB.h"

#include "features/chart/core/KQKlineBOLL.h"
#include "features/chart/core/KQKlineDMI.h"
#include "features/chart/core/KQKlineEMA.h"
#include "features/chart/core/KQKlineKDJ.h"
#include "features/chart/core/KQKlineMACD.h"
#include "features/chart/core/KQKlineMAHL.h"
#include "features/chart/core/KQKlineMtm.h"
#include "features/chart/core/KQKlineRSI.h"
#include "features/chart/core/KQKlineSAR.h"
#include "features/chart/core/KQKlineSMA.h"
#include "features/chart/core/KQKlineVol.h"
#include "features/chart/core/KQKlineWilliam.h"
#include "foundation/AppSetting.h"
#include "marketdata/model/records/FloatText.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kq {

namespace {

// The position in this list is the type number overlayTitle() looks up, so a title put in the
// middle would shift those after it.
constexpr std::array<std::string_view, 6> kOverlayTitles = {"SMA", "EMA", "BOLL", "MAHL", "SAR", "SARv"};
// Each key is a single bit and is matched by equality, so a mask of several bits, such as 3, finds
// no title.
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
    case kOverlayBOLL:
        return std::make_unique<KQKlineBOLL>();
    case kOverlayMAHL:
        return std::make_unique<KQKlineMAHL>();
    case kOverlaySAR:
        return std::make_unique<KQKlineSAR>();
    case kOverlaySARv:
        return std::make_unique<KQKlineSARv>();
    default:
        return nullptr;
    }
}

std::unique_ptr<KQKlineBaseJSZB> KQKlineBaseJSZB::jszbObjectWithType(int64_t type) {
    std::unique_ptr<KQKlineBaseJSZB> indicator;
    switch (type) {
    case kSubChartVOL:
        indicator = std::make_unique<KQKlineVol>();
        break;
    case kSubChartMACD:
        indicator = std::make_unique<KQKlineMACD>();
        break;
    case kSubChartRSI:
        indicator = std::make_unique<KQKlineRSI>();
        break;
    case kSubChartWRSI:
        indicator = std::make_unique<KQKlineWRSI>();
        break;
    case kSubChartKDJ:
    case kSubChartKD:
        // KDJ and KD share one class; the type set after the switch is what tells the two apart.
        indicator = std::make_unique<KQKlineKDJ>();
        break;
    case kSubChartWilliam:
        indicator = std::make_unique<KQKlineWilliam>();
        break;
    case kSubChartDMI:
        indicator = std::make_unique<KQKlineDMI>();
        break;
    case kSubChartMtm:
        indicator = std::make_unique<KQKlineMtm>();
        break;
    default:
        break;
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
    // The weight is 2 / (n + 1), and the first value seeds the series: n = 3 gives 0.5, so 10, 20,
    // 30 becomes 10, 15, 22.5.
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
    // With a highest of 0 the answer is 0, whatever the value. Otherwise the highest value lies at
    // y() and the lowest at y() + h(): in a range of 10 to 20, with y() 100 and h() 200, 15 lands
    // at 200.
    if (m_highestKline == 0) {
        return 0;
    }
    const float fraction = (m_highestKline - value) / (m_highestKline - m_lowestKline);
    return static_cast<float>(y() + static_cast<double>(fraction) * h());
}

float KQKlineBaseJSZB::centreXOfPosition(int64_t k) const {
    const float currentW = m_klineWindow ? m_klineWindow->currentW() : 0;
    // The gap is taken off the width before halving, which moves the centre of a bar 1 to the left
    // of its slot's centre: with x() 0 and a width of 8, position 3 gives 27, but 28 when m_isFS
    // is above 0.
    const float gap = m_isFS > 0 ? 0 : 2;
    const float offset = static_cast<float>(k) * currentW;
    return static_cast<float>(x() + static_cast<double>(offset) + static_cast<double>((currentW - gap) / 2));
}

ThemeColor KQKlineBaseJSZB::riseColor() {
    // With isGreenUP() on, rises are green and falls red; fallColor() mirrors this and must change
    // together with it.
    return ThemeColor::colorWithName(AppSetting::defaultSetting().isGreenUP() ? "g-green" : "g-red");
}

ThemeColor KQKlineBaseJSZB::fallColor() {
    return ThemeColor::colorWithName(AppSetting::defaultSetting().isGreenUP() ? "g-red" : "g-green");
}

ThemeColor KQKlineBaseJSZB::pingColor() {
    return ThemeColor::colorWithName("g-appColor");
}

const ThemeColor& KQKlineBaseJSZB::overlayLineColor(int line, bool timeSharing) {
    static const std::array<ThemeColor, 3> kBars = {ThemeColor::fromRGB(55, 146, 251),
                                                    ThemeColor::fromRGB(253, 156, 51),
                                                    ThemeColor::fromRGB(207, 100, 229)};
    static const std::array<ThemeColor, 3> kPoints = {ThemeColor::fromRGB(235, 79, 75),
                                                      ThemeColor::fromRGB(7, 170, 63),
                                                      ThemeColor::fromRGB(207, 100, 229)};
    // Line numbers outside 0 to 2 take the nearest colour rather than reading past the array.
    const size_t at = static_cast<size_t>(std::clamp(line, 0, 2));
    return timeSharing ? kPoints[at] : kBars[at];
}

void KQKlineBaseJSZB::drawReadOutRow(ChartCanvas& canvas, std::span<const ReadOutPair> pairs) const {
    constexpr double kFontSize = 12;
    constexpr double kBandHeight = 20;
    constexpr double kPairGap = 15;
    double at = x();
    for (const auto& pair : pairs) {
        const ChartSize label = canvas.textSize(pair.label, kFontSize);
        // The label's height sets the top for both texts, centring the label in a band of 20 from
        // the canvas top; the value follows directly after its label.
        const double top = (kBandHeight - label.height) / 2;
        canvas.drawText(pair.label, {at, top}, pair.color, kFontSize);
        at += label.width;
        canvas.drawText(pair.value, {at, top}, pair.color, kFontSize);
        at += canvas.textSize(pair.value, kFontSize).width + kPairGap;
    }
}

std::string KQKlineBaseJSZB::valueText(double value, int decimals) {
    // A missing value prints as zero, so a read-out keeps its shape.
    return FloatText::fixed(hasValue(value) ? value : 0.0, decimals);
}

std::optional<size_t> KQKlineBaseJSZB::readOutPosition(int64_t index, size_t count) {
    // An index of -1 asks for the last record; with no records that is still -1 and yields none.
    const int64_t position = index == -1 ? static_cast<int64_t>(count) - 1 : index;
    if (position < 0 || static_cast<uint64_t>(position) >= count) {
        return std::nullopt;
    }
    return static_cast<size_t>(position);
}

void KQKlineBaseJSZB::drawSubChartReadOut(ChartCanvas& canvas, std::string_view title,
                                          std::span<const ReadOutText> texts) const {
    constexpr double kFontSize = 12;
    constexpr double kGap = 4;
    const double top = y() - kTitleRowHeight;
    canvas.drawText(title, {x() + 8, top}, pingColor(), kFontSize);
    double right = x() + 8 + canvas.textSize(title, kFontSize).width;
    for (const auto& text : texts) {
        canvas.drawText(text.text, {right + kGap, top}, text.color, kFontSize);
        right += kGap + canvas.textSize(text.text, kFontSize).width;
    }
}

void KQKlineBaseJSZB::drawRangeScale(ChartCanvas& canvas, float highest, float lowest) const {
    constexpr double kFontSize = 12;
    const ThemeColor gray = ThemeColor::colorWithName("kline-GrayColor");
    const std::string top = valueText(highest, 2);
    const std::string middle = valueText((highest + lowest) / 2, 2);
    const std::string bottom = valueText(lowest, 2);
    const ChartSize size = canvas.textSize(middle, kFontSize);
    // All three labels start at an edge worked out from the middle one's width, 5 left of the
    // plot, but not beyond the canvas edge at 0.
    const double left = std::max(0.0, x() - size.width - 5);
    canvas.drawText(top, {left, y()}, gray, kFontSize);
    canvas.drawText(middle, {left, y() + (h() - size.height) / 2}, gray, kFontSize);
    canvas.drawText(bottom, {left, y() + h() - size.height}, gray, kFontSize);
    const double middleY = y() + h() - h() / 2;
    const std::array<ChartPoint, 2> line = {{{x(), middleY}, {x() + w(), middleY}}};
    static constexpr std::array<double, 2> kDash = {3, 2};
    canvas.strokeSegments(line, ThemeColor::colorWithName("kline-frameboard"), 1, kDash);
}

float KQKlineBaseJSZB::subChartCentreX(int64_t k) const {
    const float currentW = m_klineWindow ? m_klineWindow->currentW() : 0;
    const float offset = static_cast<float>(k) * currentW;
    // No gap is taken off here, unlike in centreXOfPosition(), so this is the middle of the whole
    // slot.
    return static_cast<float>(x() + static_cast<double>(offset) + static_cast<double>(currentW / 2));
}

void KQKlineBaseJSZB::strokeDrawnPoints(ChartCanvas& canvas, std::vector<ChartPoint>& points,
                                        const ThemeColor& color) {
    // The caller's own list is thinned, and the points on either side of a dropped one become
    // neighbours in the polyline.
    std::erase_if(points, [](const ChartPoint& p) { return !std::isfinite(p.x) || !std::isfinite(p.y); });
    if (!points.empty()) {
        canvas.strokePolyline(points, color, 1);
    }
}

void KQKlineBaseJSZB::drawOverlayLine(ChartCanvas& canvas, std::span<const float> values,
                                      const ThemeColor& color) const {
    std::vector<ChartPoint> points;
    points.reserve(values.size());
    for (size_t k = 0; k < values.size(); ++k) {
        // A skipped value still uses up its position k, so the later points keep their own bar's
        // x.
        if (!hasValue(values[k])) {
            continue;
        }
        // Values beyond the range are held at the upper or lower edge of the plot.
        const double at = getRKAvgLineYCoordinateWithValue(values[k]);
        points.push_back({centreXOfPosition(static_cast<int64_t>(k)), std::clamp(at, y(), y() + h())});
    }
    strokeDrawnPoints(canvas, points, color);
}

float KQKlineBaseJSZB::rangeY(float value, float highest, float lowest) const {
    // An empty or reversed range, or one with a NaN bound, has no place for a value; the negated
    // comparison catches all three and keeps the division from a zero divisor.
    if (!hasValue(value) || !(highest > lowest)) {
        return kNoValue;
    }
    const float fraction = (value - lowest) / (highest - lowest);
    return static_cast<float>(y() + h() - static_cast<double>(fraction) * h());
}

}  // namespace kq
