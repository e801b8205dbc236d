/*
 * Computes the MACD of the visible bars and paints it as a histogram with two lines over it.
 * draw() keeps the order the rest depends on: caculateMACD() brings the checkpoints up to the
 * series and fills the visible records, drawMACDBox() derives the scale from them, and only then
 * can the histogram and the lines turn values into y coordinates. mouseMoveAtIndex() calculates
 * nothing itself and prints from the records the last calculation left.
 */
#include "features/chart/core/KQKlineMACD.h"

#include "features/chart/core/ChartStyle.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace kq {

namespace {

const ThemeColor& difColor() {
    static const ThemeColor kColor = ThemeColor::fromRGB(207, 100, 229);
    return kColor;
}
const ThemeColor& deaColor() {
    static const ThemeColor kColor = ThemeColor::fromRGB(253, 156, 51);
    return kColor;
}

}  // namespace

// Advances the state by one bar, so bars have to be stepped in ascending order without a skip; bar
// 0 overwrites whatever the state held. Closes of 100 and then 135.1 give fast = 100 + 35.1 × 2/13
// = 105.4, slow = 100 + 35.1 × 2/27 = 102.6, dif = 2.8 and dea = 0 + 2.8 × 0.2 = 0.56.
void KQKlineMACD::step(State& state, size_t bar) const {
    // One step of the three smoothings of EXSMOOTHWithCoefficientN().
    static const auto kFast = static_cast<float>(2.0 / 13.0);
    static const auto kSlow = static_cast<float>(2.0 / 27.0);
    static const auto kSignal = static_cast<float>(2.0 / 10.0);
    const float close = kline_data()->close(bar);
    if (bar == 0) {
        state.fast = close;
        state.slow = close;
        state.dif = state.fast - state.slow;
        state.dea = state.dif;
        return;
    }
    const float fastKept = state.fast * (1.0f - kFast);
    const float fastMoved = kFast * close;
    state.fast = fastKept + fastMoved;
    const float slowKept = state.slow * (1.0f - kSlow);
    const float slowMoved = kSlow * close;
    state.slow = slowKept + slowMoved;
    // dif needs both averages already moved to this bar, and dea in turn takes this bar's dif, so
    // these updates can't be reordered.
    state.dif = state.fast - state.slow;
    const float deaKept = state.dea * (1.0f - kSignal);
    const float deaMoved = kSignal * state.dif;
    state.dea = deaKept + deaMoved;
}

std::vector<MACDObject> KQKlineMACD::recordsOfBars(size_t first, size_t end) const {
    return m_checkpoints.template records<MACDObject>(
        kline_data() ? kline_data()->size() : 0, first, end,
        [this](State& state, size_t bar) { step(state, bar); },
        [](const State& state) {
            return MACDObject{state.dif, state.dea, (state.dif - state.dea) * 2};
        });
}

bool KQKlineMACD::caculateMACD() {
    if (!kline_data() || kline_data()->isEmpty()) {
        return false;
    }
    // The checkpoints must follow the series before recordsOfBars() reads them. An empty series
    // has already returned above, leaving the records of an earlier calculation in place.
    m_lastCalculatedCount =
        m_checkpoints.follow(*kline_data(), [this](State& state, size_t bar) { step(state, bar); });
    m_current_MACD_Data = recordsOfBars(currentFirst(), currentFirst() + currentCount());
    return true;
}

// Uses the larger magnitude of the two extremes on both sides, which keeps zero in the middle of
// the panel: values from −0.3 to 0.5 give the range −0.5 … 0.5.
void KQKlineMACD::caculateHighestAndLowestMACD() {
    constexpr float kNoHighest = -100000;
    float highest = kNoHighest;
    float lowest = std::numeric_limits<float>::max();
    for (const MACDObject& record : m_current_MACD_Data) {
        for (const float value : {record.DIF, record.DEA, record.MACD}) {
            if (!hasValue(value)) {
                continue;
            }
            highest = std::max(highest, value);
            lowest = std::min(lowest, value);
        }
    }
    // A start marker still in place means that no record held a value; ±0.1 then gives the scale a
    // width and the labels a number.
    highest = highest == kNoHighest ? 0.1f : highest;
    lowest = lowest == std::numeric_limits<float>::max() ? -0.1f : lowest;
    const float most = std::abs(highest) > std::abs(lowest) ? std::abs(highest) : std::abs(lowest);
    m_highestMACD = most;
    m_lowestMACD = -most;
}

// Each sign has its own half of the panel, with zero on the middle line. For y() = 0, h() = 100
// and a range of ±2, the value 1 lands at 50 − 25 = 25 and −1 at 100 − 25 = 75. The range has to
// be set for the current records beforehand.
float KQKlineMACD::getMACDYCoordinateWithValue(float value) const {
    const double middle = y() + h() - h() / 2;
    if (!hasValue(value)) {
        return kNoValue;
    }
    if (value > 0) {
        return static_cast<float>(middle - value / m_highestMACD * h() / 2);
    }
    if (value < 0) {
        const float lowest = std::abs(m_lowestMACD);
        return static_cast<float>(y() + h() - (lowest - std::abs(value)) / lowest * h() / 2);
    }
    // Zero is placed without a division, which matters when the visible records are all 0 and the
    // range is 0 too.
    return static_cast<float>(middle);
}

void KQKlineMACD::draw(ChartCanvas& canvas) {
    KQKlineBaseJSZB::draw(canvas);
    if (!caculateMACD()) {
        return;
    }
    drawMACDBox(canvas);
    drawMACD_MACD(canvas);
    drawMACDLine(canvas, true);
    drawMACDLine(canvas, false);
}

void KQKlineMACD::drawMACDBox(ChartCanvas& canvas) {
    caculateHighestAndLowestMACD();
    const ThemeColor gray = ThemeColor::colorWithName("kline-GrayColor");
    const double middle = y() + h() - h() / 2;
    // Right-aligns a label 5 units left of the panel but not beyond 0: with x() = 40, a text 30
    // wide starts at 5 and one 50 wide at 0.
    const auto leftOf = [this](const ChartSize& size) { return std::max(0.0, x() - size.width - 5); };
    const std::string top = valueText(m_highestMACD, 2);
    canvas.drawText(top, {leftOf(canvas.textSize(top, kChartFontSize)), y() + 2}, gray, kChartFontSize);
    const ChartSize zero = canvas.textSize("0", kChartFontSize);
    canvas.drawText("0", {leftOf(zero), middle - zero.height / 2}, gray, kChartFontSize);
    const std::string bottom = valueText(m_lowestMACD, 2);
    const ChartSize bottomSize = canvas.textSize(bottom, kChartFontSize);
    canvas.drawText(bottom, {leftOf(bottomSize), y() + h() - bottomSize.height}, gray, kChartFontSize);
    const std::array<ChartPoint, 2> line = {{{x(), middle}, {x() + w(), middle}}};
    static constexpr std::array<double, 2> kDash = {3, 2};
    canvas.strokeSegments(line, ThemeColor::colorWithName("kline-frameboard"), 1, kDash);
}

void KQKlineMACD::drawMACD_MACD(ChartCanvas& canvas) const {
    const float slot = klineWindow() ? klineWindow()->currentW() : 0;
    const double middle = y() + h() - h() / 2;
    std::vector<ChartRect> rising;
    std::vector<ChartRect> falling;
    for (size_t k = 0; k < m_current_MACD_Data.size(); ++k) {
        const double value = getMACDYCoordinateWithValue(m_current_MACD_Data[k].MACD);
        const double left = x() + static_cast<double>(slot * static_cast<float>(k));
        if (!std::isfinite(value) || !std::isfinite(left)) {
            continue;
        }
        // The rectangle spans the zero line and the value on whichever side it lies: middle 50 and
        // value 25 give top 25 and height 25. Smaller y is higher up, so that bar is rising; a
        // value of exactly 0 goes to the falling ones with height 0.
        const ChartRect bar{left, std::min(middle, value), static_cast<double>(slot - gap()),
                            std::abs(value - middle)};
        (middle > value ? rising : falling).push_back(bar);
    }
    if (!rising.empty()) {
        canvas.fillRects(rising, riseColor());
    }
    if (!falling.empty()) {
        canvas.fillRects(falling, fallColor());
    }
}

void KQKlineMACD::drawMACDLine(ChartCanvas& canvas, bool dif) const {
    const float slot = klineWindow() ? klineWindow()->currentW() : 0;
    std::vector<ChartPoint> points;
    points.reserve(m_current_MACD_Data.size());
    for (size_t k = 0; k < m_current_MACD_Data.size(); ++k) {
        const float offset = slot * static_cast<float>(k);
        // The point sits over the centre of its histogram bar: with a slot of 10 and a gap of 2,
        // bar 3 covers 30 … 38 from x() and its point is at 34.
        const double centre = x() + static_cast<double>(offset) + static_cast<double>((slot - gap()) / 2);
        const MACDObject& record = m_current_MACD_Data[k];
        points.push_back({centre, getMACDYCoordinateWithValue(dif ? record.DIF : record.DEA)});
    }
    strokeDrawnPoints(canvas, points, dif ? difColor() : deaColor());
}

void KQKlineMACD::mouseMoveAtIndex(ChartCanvas& canvas, int64_t index) {
    KQKlineBaseJSZB::mouseMoveAtIndex(canvas, index);
    const auto position = readOutPosition(index, m_current_MACD_Data.size());
    if (!position) {
        return;
    }
    const MACDObject& record = m_current_MACD_Data[*position];
    const std::array<ReadOutText, 3> texts = {{
        {"DIF:" + valueText(record.DIF, 3), difColor()},
        {"DEA:" + valueText(record.DEA, 3), deaColor()},
        {"MACD:" + valueText(record.MACD, 3), ThemeColor::fromRGB(55, 146, 251)},
    }};
    drawSubChartReadOut(canvas, "MACD:", texts);
}

}  // namespace kq
