#include "features/chart/core/KQKlineRSI.h"

#include <algorithm>
#include <array>
#include <limits>

namespace kq {

namespace {

constexpr std::array<int, 3> kPeriods = {6, 12, 24};

const ThemeColor& periodColor(size_t line) {
    static const std::array<ThemeColor, 3> kColors = {ThemeColor::fromRGB(55, 146, 251),
                                                      ThemeColor::fromRGB(253, 156, 51),
                                                      ThemeColor::fromRGB(207, 100, 229)};
    return kColors[std::min<size_t>(line, 2)];
}

float periodValue(const RSIObject& record, size_t line) {
    return line == 0 ? record.six : line == 1 ? record.twelve : record.twentyfour;
}

}  // namespace

float KQKlineRSI::getRSIWithIndex(int64_t i, int n) const {
    const auto& series = *kline_data();
    float up = 0;
    float down = 0;
    for (int64_t k = i; k >= std::max<int64_t>(0, i - n + 1); --k) {
        const auto at = static_cast<size_t>(k);
        const float change = k == 0 ? 0 : series.close(at) - series.close(at - 1);
        if (change > 0) {
            up += change;
        } else if (change < 0) {
            down += -change;
        }
    }
    if (down == 0) {
        return 100;
    }
    const float strength = (up / static_cast<float>(n)) / (down / static_cast<float>(n));
    return static_cast<float>(100.0 * strength / (1.0 + strength));
}

float KQKlineWRSI::getRSIWithIndex(int64_t i, int n) const {
    const auto& series = *kline_data();
    double up = 0;
    double down = 0;
    for (int64_t k = i; k >= std::max<int64_t>(0, i - n + 1); --k) {
        const auto at = static_cast<size_t>(k);
        const float change =
            k == 0 ? 0 : static_cast<float>(series.share(at)) - static_cast<float>(series.share(at - 1));
        if (change > 0) {
            up += change;
        } else if (change < 0) {
            down += -change;
        }
    }
    if (down == 0) {
        return 100;
    }
    const auto strength = static_cast<float>((up / n) / (down / n));
    return static_cast<float>(100.0 * strength / (1.0 + strength));
}

bool KQKlineRSI::calculateRSI() {
    if (!kline_data() || kline_data()->isEmpty()) {
        return false;
    }
    m_RSI_Data.clear();
    const size_t end = std::min(currentFirst() + currentCount(), kline_data()->size());
    for (size_t i = currentFirst(); i < end; ++i) {
        const auto bar = static_cast<int64_t>(i);
        m_RSI_Data.push_back({getRSIWithIndex(bar, kPeriods[0]), getRSIWithIndex(bar, kPeriods[1]),
                              getRSIWithIndex(bar, kPeriods[2])});
    }
    m_highestRSI = -1;
    m_lowestRSI = std::numeric_limits<float>::max();
    for (const auto& record : m_RSI_Data) {
        for (const float value : {record.six, record.twelve, record.twentyfour}) {
            if (hasValue(value)) {
                m_highestRSI = std::max(m_highestRSI, value);
                m_lowestRSI = std::min(m_lowestRSI, value);
            }
        }
    }
    if (m_lowestRSI > m_highestRSI) {
        m_highestRSI = 0;  // nothing visible has a value
        m_lowestRSI = 0;
    }
    return true;
}

float KQKlineRSI::getRSICoordianteOfYWithValue(float value) const {
    if (!hasValue(value)) {
        return kNoValue;
    }
    if (!(m_highestRSI > m_lowestRSI)) {
        return static_cast<float>(y() + h() / 2);  // an empty range: every value on the middle line
    }
    return rangeY(value, m_highestRSI, m_lowestRSI);
}

void KQKlineRSI::draw(ChartCanvas& canvas) {
    KQKlineBaseJSZB::draw(canvas);
    if (!calculateRSI()) {
        return;
    }
    drawRSIBox(canvas);
    std::vector<ChartPoint> points;
    for (size_t line = 0; line < kPeriods.size(); ++line) {
        points.clear();
        for (size_t k = 0; k < m_RSI_Data.size(); ++k) {
            points.push_back({subChartCentreX(static_cast<int64_t>(k)),
                              getRSICoordianteOfYWithValue(periodValue(m_RSI_Data[k], line))});
        }
        strokeDrawnPoints(canvas, points, periodColor(line));
    }
}

void KQKlineRSI::drawRSIBox(ChartCanvas& canvas) const {
    constexpr double kFontSize = 12;
    const ThemeColor gray = ThemeColor::colorWithName("kline-GrayColor");
    const auto label = [&](float value, double top, double centring) {
        const std::string text = valueText(value, 2);
        const ChartSize size = canvas.textSize(text, kFontSize);
        canvas.drawText(text, {std::max(0.0, x() - size.width - 5), top - size.height * centring}, gray,
                        kFontSize);
    };
    label(m_highestRSI, y(), 0);
    label((m_highestRSI + m_lowestRSI) / 2, y() + 0.5 * h(), 0.5);
    label(m_lowestRSI, y() + h(), 1);
    const std::array<ChartPoint, 6> guides = {{
        {x(), y()},
        {x() + w(), y()},
        {x(), y() + 0.5 * h()},
        {x() + w(), y() + 0.5 * h()},
        {x(), y() + h()},
        {x() + w(), y() + h()},
    }};
    static constexpr std::array<double, 2> kDash = {2, 3};
    canvas.strokeSegments(guides, ThemeColor::colorWithName("kline-frameboard"), 1, kDash);
}

void KQKlineRSI::mouseMoveAtIndex(ChartCanvas& canvas, int64_t index) {
    KQKlineBaseJSZB::mouseMoveAtIndex(canvas, index);
    const auto position = readOutPosition(index, m_RSI_Data.size());
    if (!position) {
        return;
    }
    const std::string prefix(titlePrefix());
    std::array<ReadOutText, 3> texts;
    for (size_t line = 0; line < kPeriods.size(); ++line) {
        texts[line] = {prefix + std::to_string(kPeriods[line]) + ":" +
                           valueText(periodValue(m_RSI_Data[*position], line), 2),
                       periodColor(line)};
    }
    drawSubChartReadOut(canvas, prefix + ":", texts);
}

}  // namespace kq
