#include "features/chart/core/KQKlineMACD.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace kq {

namespace {

constexpr double kFontSize = 12;
const ThemeColor& difColor() {
    static const ThemeColor kColor = ThemeColor::fromRGB(207, 100, 229);
    return kColor;
}
const ThemeColor& deaColor() {
    static const ThemeColor kColor = ThemeColor::fromRGB(253, 156, 51);
    return kColor;
}

}  // namespace

bool KQKlineMACD::caculateMACD() {
    if (!kline_data() || kline_data()->isEmpty()) {
        return false;
    }
    const ChartSeries& series = *kline_data();
    const size_t count = series.size();
    size_t from = m_mark.resumeFrom(series);
    if (from > 0 && from != m_savedBar + 1) {
        from = 0;  // the series went back behind the saved averages
    }
    // One pass of the three smoothings of EXSMOOTHWithCoefficientN(), resumed from the averages saved at
    // the bar before `from`.
    const auto weight = [](int n) { return static_cast<float>(2.0 / (static_cast<double>(n) + 1.0)); };
    const float fastWeight = weight(12);
    const float slowWeight = weight(26);
    const float signalWeight = weight(9);
    float fast = m_fastBefore;
    float slow = m_slowBefore;
    float dea = from > 0 ? m_MACD_Data[from - 1].DEA : 0;
    m_MACD_Data.resize(from);
    m_MACD_Data.reserve(count);
    for (size_t i = from; i < count; ++i) {
        const float close = series.close(i);
        if (i == 0) {
            fast = close;
            slow = close;
        } else {
            fast = fast * (1.0f - fastWeight) + (fastWeight * close);
            slow = slow * (1.0f - slowWeight) + (slowWeight * close);
        }
        const float dif = fast - slow;
        if (i == 0) {
            dea = dif;
        } else {
            const float kept = dea * (1.0f - signalWeight);
            const float moved = signalWeight * dif;
            dea = kept + moved;
        }
        m_MACD_Data.push_back({dif, dea, (dif - dea) * 2});
        if (i + 2 == count) {
            m_fastBefore = fast;
            m_slowBefore = slow;
            m_savedBar = i;
        }
    }
    m_mark.settle(series);
    m_lastCalculatedCount = count - from;
    return true;
}

void KQKlineMACD::caculateHighestAndLowestMACD() {
    constexpr float kNoHighest = -100000;
    float highest = kNoHighest;
    float lowest = std::numeric_limits<float>::max();
    const size_t end = std::min(currentFirst() + currentCount(), m_MACD_Data.size());
    for (size_t i = currentFirst(); i < end; ++i) {
        for (const float value : {m_MACD_Data[i].DIF, m_MACD_Data[i].DEA, m_MACD_Data[i].MACD}) {
            if (!hasValue(value)) {
                continue;
            }
            highest = std::max(highest, value);
            lowest = std::min(lowest, value);
        }
    }
    highest = highest == kNoHighest ? 0.1f : highest;
    lowest = lowest == std::numeric_limits<float>::max() ? -0.1f : lowest;
    const float most = std::abs(highest) > std::abs(lowest) ? std::abs(highest) : std::abs(lowest);
    m_highestMACD = most;
    m_lowestMACD = -most;
}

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
    const auto leftOf = [this](const ChartSize& size) { return std::max(0.0, x() - size.width - 5); };
    const std::string top = valueText(m_highestMACD, 2);
    canvas.drawText(top, {leftOf(canvas.textSize(top, kFontSize)), y() + 2}, gray, kFontSize);
    const ChartSize zero = canvas.textSize("0", kFontSize);
    canvas.drawText("0", {leftOf(zero), middle - zero.height / 2}, gray, kFontSize);
    const std::string bottom = valueText(m_lowestMACD, 2);
    const ChartSize bottomSize = canvas.textSize(bottom, kFontSize);
    canvas.drawText(bottom, {leftOf(bottomSize), y() + h() - bottomSize.height}, gray, kFontSize);
    const std::array<ChartPoint, 2> line = {{{x(), middle}, {x() + w(), middle}}};
    static constexpr std::array<double, 2> kDash = {3, 2};
    canvas.strokeSegments(line, ThemeColor::colorWithName("kline-frameboard"), 1, kDash);
}

void KQKlineMACD::drawMACD_MACD(ChartCanvas& canvas) const {
    const float slot = klineWindow() ? klineWindow()->currentW() : 0;
    const double middle = y() + h() - h() / 2;
    std::vector<ChartRect> rising;
    std::vector<ChartRect> falling;
    const size_t end = std::min(currentFirst() + currentCount(), m_MACD_Data.size());
    for (size_t i = currentFirst(); i < end; ++i) {
        const double value = getMACDYCoordinateWithValue(m_MACD_Data[i].MACD);
        const double left = x() + static_cast<double>(slot * static_cast<float>(i - currentFirst()));
        if (!std::isfinite(value) || !std::isfinite(left)) {
            continue;
        }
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
    const size_t end = std::min(currentFirst() + currentCount(), m_MACD_Data.size());
    points.reserve(end > currentFirst() ? end - currentFirst() : 0);
    for (size_t i = currentFirst(); i < end; ++i) {
        const float offset = slot * static_cast<float>(i - currentFirst());
        const double centre = x() + static_cast<double>(offset) + static_cast<double>((slot - gap()) / 2);
        const MACDObject& record = m_MACD_Data[i];
        points.push_back({centre, getMACDYCoordinateWithValue(dif ? record.DIF : record.DEA)});
    }
    strokeDrawnPoints(canvas, points, dif ? difColor() : deaColor());
}

void KQKlineMACD::mouseMoveAtIndex(ChartCanvas& canvas, int64_t index) {
    KQKlineBaseJSZB::mouseMoveAtIndex(canvas, index);
    const auto position = readOutPosition(index, currentCount());
    if (!position || currentFirst() + *position >= m_MACD_Data.size()) {
        return;
    }
    const MACDObject& record = m_MACD_Data[currentFirst() + *position];
    const std::array<ReadOutText, 3> texts = {{
        {"DIF:" + valueText(record.DIF, 3), difColor()},
        {"DEA:" + valueText(record.DEA, 3), deaColor()},
        {"MACD:" + valueText(record.MACD, 3), ThemeColor::fromRGB(55, 146, 251)},
    }};
    drawSubChartReadOut(canvas, "MACD:", texts);
}

}  // namespace kq
