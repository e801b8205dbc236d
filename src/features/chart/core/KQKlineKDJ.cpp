/*
 * Computes a stochastic oscillator from the bars' highs, lows and closes and draws it as a
 * sub-chart of two or three lines with dashed guide levels. Each bar's smoothed values build on
 * those of the bar before, so m_checkpoints is given step() to carry the state along the series.
 * Every draw brings that state up to date, takes the records of the visible bars and fits the
 * range to them before anything is placed by value. The hover read-out computes nothing and reads
 * the records the last successful calculation left.
 */
#include "features/chart/core/KQKlineKDJ.h"

#include <algorithm>
#include <array>
#include <limits>

namespace kq {

namespace {

const ThemeColor& kdjLineColor(int line) {
    static const std::array<ThemeColor, 3> kColors = {ThemeColor::fromRGB(55, 146, 251),
                                                      ThemeColor::fromRGB(253, 156, 51),
                                                      ThemeColor::fromRGB(207, 100, 229)};
    // Clamping keeps the index inside the array; a line number out of range takes the nearest
    // colour.
    return kColors[static_cast<size_t>(std::clamp(line, 0, 2))];
}

float kdjLineValue(const KDJObject& record, int line) {
    return line == 0 ? record.K : line == 1 ? record.D : record.J;
}

}  // namespace

// Places the close within the high-low span of the last `days` bars, as 0 to 100: high 12, low 10
// and close 11.5 give 75. The series must exist and hold bar i.
float KQKlineKDJ::caculateRSV(size_t i, int days) const {
    const auto& series = *kline_data();
    const size_t reach = static_cast<size_t>(std::max(days, 1)) - 1;
    float highest = -100000;
    float lowest = std::numeric_limits<float>::max();
    // Early bars use a shorter window: with 9 days, bar 3 looks at bars 0 to 3 and bar 20 at 12 to
    // 20. The test is needed because the unsigned i - reach would wrap below zero.
    for (size_t j = i >= reach ? i - reach : 0; j <= i; ++j) {
        highest = std::max(highest, series.high(j));
        lowest = std::min(lowest, series.low(j));
    }
    // A flat window has no span to divide by and counts as 0.
    return highest == lowest ? 0 : (series.close(i) - lowest) / (highest - lowest) * 100;
}

void KQKlineKDJ::step(State& state, size_t bar) const {
    // One step of the smoothing of EXSMOOTHWithCoefficientN() with N = 3, for K and for D.
    static const auto kWeight = static_cast<float>(2.0 / (3.0 + 1.0));
    const float rsv = caculateRSV(bar, kDays);
    // The first bar has nothing to smooth with, so it seeds both values and ignores the state
    // passed in. Later bars must follow in order without gaps.
    if (bar == 0) {
        state.k = rsv;
        state.d = rsv;
        return;
    }
    const float kKept = state.k * (1.0f - kWeight);
    const float kMoved = kWeight * rsv;
    state.k = kKept + kMoved;
    const float dKept = state.d * (1.0f - kWeight);
    const float dMoved = kWeight * state.k;
    // D follows the K just updated, not the old one. From K 40 and D 50, an RSV of 80 gives K 20 +
    // 40 = 60, then D 25 + 30 = 55.
    state.d = dKept + dMoved;
}

std::vector<KDJObject> KQKlineKDJ::recordsOfBars(size_t first, size_t end) const {
    return m_checkpoints.template records<KDJObject>(
        kline_data() ? kline_data()->size() : 0, first, end,
        [this](State& state, size_t bar) { step(state, bar); },
        [this](const State& state) {
            // J exaggerates the gap between K and D and can leave 0 to 100: K 90 and D 60 give
            // 150. With two lines it is a plain 0 that is neither drawn nor ranged.
            return KDJObject{state.k, state.d, isKD() ? 0 : 3 * state.k - 2 * state.d};
        });
}

bool KQKlineKDJ::caculateKDJ() {
    if (!kline_data() || kline_data()->isEmpty()) {
        return false;
    }
    // The state must follow the series before records are taken from it, and the range needs those
    // records.
    m_lastCalculatedCount =
        m_checkpoints.follow(*kline_data(), [this](State& state, size_t bar) { step(state, bar); });
    m_KDJ_Data = recordsOfBars(currentFirst(), currentFirst() + currentCount());
    caculateRange();
    return true;
}

void KQKlineKDJ::caculateRange() {
    // Both starting values lose to the limits below, so a window without usable values still gets
    // the range 0 to 100.
    float highest = -1;
    float lowest = std::numeric_limits<float>::max();
    for (const KDJObject& record : m_KDJ_Data) {
        for (int line = 0; line < (isKD() ? 2 : 3); ++line) {
            const float value = kdjLineValue(record, line);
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
    // The guides go first so that the curves lie over them.
    drawKDJBox(canvas);
    strokeSubChartLines(
        canvas, std::span<const KDJObject>(m_KDJ_Data), isKD() ? 2 : 3, kdjLineValue,
        [this](float value) { return getKDJCoordianteOfYWithValue(value); }, kdjLineColor);
}

void KQKlineKDJ::drawKDJBox(ChartCanvas& canvas) const {
    constexpr double kFontSize = 12;
    const ThemeColor gray = ThemeColor::colorWithName("kline-GrayColor");
    // The levels all have two digits, so the width of "80" serves for all three; the labels stay
    // on the canvas even when the left margin is too narrow.
    const double left = std::max(0.0, x() - canvas.textSize("80", kFontSize).width - 5);
    std::vector<ChartPoint> guides;
    for (const float level : {80.0f, 50.0f, 20.0f}) {
        const double at = getKDJCoordianteOfYWithValue(level);
        if (!std::isfinite(at)) {
            continue;
        }
        canvas.drawText(valueText(level, 0), {left, at - 6}, gray, kFontSize);
        // Points go in pairs, one segment per level, so a single stroke call draws all the guides.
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
    // The index counts visible bars, as m_KDJ_Data does; without a matching record no values are
    // shown.
    const auto position = readOutPosition(index, m_KDJ_Data.size());
    if (!position) {
        return;
    }
    const KDJObject& record = m_KDJ_Data[*position];
    std::vector<ReadOutText> texts = {
        {"K:" + valueText(record.K, 3), kdjLineColor(0)},
        {"D:" + valueText(record.D, 3), kdjLineColor(1)},
    };
    if (!isKD()) {
        texts.push_back({"J:" + valueText(record.J, 3), kdjLineColor(2)});
    }
    drawSubChartReadOut(canvas, isKD() ? "KD:" : "KDJ:", texts);
}

}  // namespace kq
