#include "features/chart/core/KQKlineKDJ.h"

#include <algorithm>
#include <array>
#include <limits>

namespace kq {

namespace {

const ThemeColor& lineColor(int line) {
    static const std::array<ThemeColor, 3> kColors = {ThemeColor::fromRGB(55, 146, 251),
                                                      ThemeColor::fromRGB(253, 156, 51),
                                                      ThemeColor::fromRGB(207, 100, 229)};
    return kColors[static_cast<size_t>(std::clamp(line, 0, 2))];
}

float lineValue(const KDJObject& record, int line) {
    return line == 0 ? record.K : line == 1 ? record.D : record.J;
}

}  // namespace

float KQKlineKDJ::caculateRSV(size_t i, int days) const {
    const auto& series = *kline_data();
    const size_t reach = static_cast<size_t>(std::max(days, 1)) - 1;
    float highest = -100000;
    float lowest = std::numeric_limits<float>::max();
    for (size_t j = i >= reach ? i - reach : 0; j <= i; ++j) {
        highest = std::max(highest, series.high(j));
        lowest = std::min(lowest, series.low(j));
    }
    return highest == lowest ? 0 : (series.close(i) - lowest) / (highest - lowest) * 100;
}

bool KQKlineKDJ::caculateKDJ() {
    if (!kline_data() || kline_data()->isEmpty()) {
        return false;
    }
    const ChartSeries& series = *kline_data();
    const size_t count = series.size();
    const size_t from = m_mark.resumeFrom(series);
    // The smoothing of EXSMOOTHWithCoefficientN() with N = 3, resumed from the kept records.
    const auto weight = static_cast<float>(2.0 / (3.0 + 1.0));
    const float keep = 1.0f - weight;
    m_KDJ_Data.resize(from);
    m_KDJ_Data.reserve(count);
    float k = from > 0 ? m_KDJ_Data[from - 1].K : 0;
    float d = from > 0 ? m_KDJ_Data[from - 1].D : 0;
    // The highs and lows of the last kDays bars, so that each bar reads the series once.
    std::array<float, kDays> highs{};
    std::array<float, kDays> lows{};
    const size_t first = from >= kDays - 1 ? from - (kDays - 1) : 0;
    for (size_t i = first; i < count; ++i) {
        highs[i % kDays] = series.high(i);
        lows[i % kDays] = series.low(i);
        if (i < from) {
            continue;
        }
        float highest = -100000;
        float lowest = std::numeric_limits<float>::max();
        for (size_t slot = 0; slot < std::min<size_t>(i + 1, kDays); ++slot) {
            highest = std::max(highest, highs[slot]);
            lowest = std::min(lowest, lows[slot]);
        }
        const float rsv = highest == lowest ? 0 : (series.close(i) - lowest) / (highest - lowest) * 100;
        if (i == 0) {
            k = rsv;
            d = rsv;
        } else {
            k = k * keep + (weight * rsv);
            d = d * keep + (weight * k);
        }
        m_KDJ_Data.push_back({k, d, isKD() ? 0 : 3 * k - 2 * d});
    }
    m_mark.settle(series);
    m_lastCalculatedCount = count - from;
    caculateRange();
    return true;
}

void KQKlineKDJ::caculateRange() {
    float highest = -1;
    float lowest = std::numeric_limits<float>::max();
    const size_t end = std::min(currentFirst() + currentCount(), m_KDJ_Data.size());
    for (size_t i = currentFirst(); i < end; ++i) {
        for (int line = 0; line < (isKD() ? 2 : 3); ++line) {
            const float value = lineValue(m_KDJ_Data[i], line);
            if (hasValue(value)) {
                highest = std::max(highest, value);
                lowest = std::min(lowest, value);
            }
        }
    }
    // The range always holds 0 … 100 and widens only when a value leaves it.
    m_highestKDJ = std::max(highest, 100.0f);
    m_lowestKDJ = std::min(lowest, 0.0f);
}

float KQKlineKDJ::getKDJCoordianteOfYWithValue(float value) const {
    return rangeY(value, m_highestKDJ, m_lowestKDJ);
}

void KQKlineKDJ::draw(ChartCanvas& canvas) {
    KQKlineBaseJSZB::draw(canvas);
    if (!caculateKDJ()) {
        return;
    }
    drawKDJBox(canvas);
    if (m_KDJ_Data.size() < currentFirst() + currentCount()) {
        return;
    }
    std::vector<ChartPoint> points;
    points.reserve(currentCount());
    for (int line = 0; line < (isKD() ? 2 : 3); ++line) {
        points.clear();
        for (size_t k = 0; k < currentCount(); ++k) {
            const float value = lineValue(m_KDJ_Data[currentFirst() + k], line);
            points.push_back({subChartCentreX(static_cast<int64_t>(k)), getKDJCoordianteOfYWithValue(value)});
        }
        strokeDrawnPoints(canvas, points, lineColor(line));
    }
}

void KQKlineKDJ::drawKDJBox(ChartCanvas& canvas) const {
    constexpr double kFontSize = 12;
    const ThemeColor gray = ThemeColor::colorWithName("kline-GrayColor");
    const double left = std::max(0.0, x() - canvas.textSize("80", kFontSize).width - 5);
    std::vector<ChartPoint> guides;
    for (const float level : {80.0f, 50.0f, 20.0f}) {
        const double at = getKDJCoordianteOfYWithValue(level);
        if (!std::isfinite(at)) {
            continue;
        }
        canvas.drawText(valueText(level, 0), {left, at - 6}, gray, kFontSize);
        guides.push_back({x(), at});
        guides.push_back({x() + w(), at});
    }
    static constexpr std::array<double, 2> kDash = {2, 3};
    if (!guides.empty()) {
        canvas.strokeSegments(guides, ThemeColor::colorWithName("kline-frameboard"), 1, kDash);
    }
}

void KQKlineKDJ::mouseMoveAtIndex(ChartCanvas& canvas, int64_t index) {
    KQKlineBaseJSZB::mouseMoveAtIndex(canvas, index);
    const auto position = readOutPosition(index, currentCount());
    if (!position || currentFirst() + *position >= m_KDJ_Data.size()) {
        return;
    }
    const KDJObject& record = m_KDJ_Data[currentFirst() + *position];
    std::vector<ReadOutText> texts = {
        {"K:" + valueText(record.K, 3), lineColor(0)},
        {"D:" + valueText(record.D, 3), lineColor(1)},
    };
    if (!isKD()) {
        texts.push_back({"J:" + valueText(record.J, 3), lineColor(2)});
    }
    drawSubChartReadOut(canvas, isKD() ? "KD:" : "KDJ:", texts);
}

}  // namespace kq
