/*
 * Turns a margin history into the numbers a graph is drawn from. refreshWithModel copies the
 * points and settles the value range; yWithValue, the zero line and the axis texts are worked from
 * that range, so it has to run first. The width is read afresh on each call, so horizontal
 * positions follow a resize without a refresh. pickIndex only finds an index;
 * changeDetailWithIndex stores it for readoutValues.
 */
#include "features/ipo/core/MarginGraphModel.h"

#include "features/ipo/core/MarginDisplayRows.h"
#include "platform/Bundle.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace kq {
namespace {

// The month and day of a year-first date: the five characters from the sixth.
std::string monthAndDayOf(const std::optional<std::string>& date) {
    // A text of five characters or fewer has no month to cut; "2024-03-15" gives "03-15".
    if (!date || date->size() <= 5) return {};
    return date->substr(5, 5);
}

}  // namespace

void MarginGraphModel::refreshWithModel(const MarginDynamicModel& model) {
    m_models = model.nodes();
    if (m_models.empty()) {
        m_noData = true;
        return;
    }
    m_noData = false;
    m_startDateStr = monthAndDayOf(model.startDate());
    m_endDateStr = monthAndDayOf(model.endDate());
    // Starting the minimum at 0 keeps zero in the range when no multiple is negative.
    m_minValue = 0;
    m_maxValue = m_models.back().subscriptionMultiplier;
    m_overfulfilIndex = -1;
    m_greyDashLineY = kMarginTop;
    for (size_t i = 0; i < m_models.size(); ++i) {
        const double a = m_models[i].subscriptionMultiplier;
        const double p = m_models[i].predictedMultiplier;
        if (a > 0 && m_overfulfilIndex == -1) m_overfulfilIndex = static_cast<int64_t>(i);
        if (a > m_maxValue) m_maxValue = a;
        // The prediction of an uncovered point is left out: actual 0 with predicted 9 does not
        // stretch the range, actual 2 with predicted 9 takes the maximum to at least 9.
        if (p > m_maxValue && a > 0) m_maxValue = p;
        if (a < m_minValue) m_minValue = a;
        if (p < m_minValue && a > 0) m_minValue = p;
    }
    // Needs the final range, hence after the loop: from -2 to 6, zero lies at 120 within the plot
    // and the line at 150.
    if (m_overfulfilIndex >= 0) m_greyDashLineY = std::trunc(kMarginTop + yWithValue(0));
    changeDetailWithIndex(static_cast<int64_t>(m_models.size()) - 1);
}

void MarginGraphModel::clean() {
    m_models.clear();
    m_startDateStr.clear();
    m_endDateStr.clear();
    m_noData = false;
    // kNone lies above every index, so readoutValues gives four empty texts until the next
    // refresh.
    m_currentIndex = kNone;
    m_greyDashLineY = kMarginTop;
}

bool MarginGraphModel::changeDetailWithIndex(int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(m_models.size())) return false;
    m_currentIndex = index;
    return true;
}

std::optional<size_t> MarginGraphModel::pickIndex(double x, double y) const {
    const double w = plotWidth();
    if (m_models.empty() || x < kMarginLeft || x > kMarginLeft + w || y < kMarginTop ||
        y > kMarginTop + kYAxisHeight)
        return std::nullopt;
    const double padding = xPadding();
    if (!(padding > 0)) return 0;
    // Adding a half before truncating rounds to the nearest: with a spacing of 100, x 199 gives
    // 1.99 and so 1, x 200 gives 2.
    return static_cast<size_t>((x - kMarginLeft) / padding + 0.5);
}

double MarginGraphModel::yWithValue(double value) const {
    const double d = m_maxValue - m_minValue;
    if (d == 0 || !std::isfinite(d)) return 0;
    const double y = kYAxisHeight - (value - m_minValue) / d * kYAxisHeight;
    // A predicted multiple far outside the range still gives a point the painter can take.
    return std::isfinite(y) ? std::clamp(y, -kFarOutside, kFarOutside) : 0;
}

double MarginGraphModel::xPadding() const {
    if (m_models.size() < 2) return 0;
    return plotWidth() / static_cast<double>(m_models.size() - 1);
}

double MarginGraphModel::xOfPoint(size_t index) const {
    if (m_models.size() == 1) return kMarginLeft + plotWidth() / 2;
    return kMarginLeft + xPadding() * static_cast<double>(index);
}

std::array<std::string, 2> MarginGraphModel::axisLabels() const {
    double upper = 0;
    double lower = 0;
    if (m_models.size() >= 2) {
        // Each label stands a fifth in from its end: a range of 0 to 10 reads 8.00 and 2.00.
        upper = m_maxValue - (m_maxValue - m_minValue) / 5;
        lower = m_minValue + (m_maxValue - m_minValue) / 5;
    } else if (m_models.size() == 1) {
        // A lone point is labelled as if the range ran from 0 to twice its multiple: 5 gives 8.00
        // and 2.00.
        const double m = 2 * m_models.front().subscriptionMultiplier;
        upper = 4 * m / 5;
        lower = m / 5;
    }
    return {fmt::format("{:.2f}", upper), fmt::format("{:.2f}", lower)};
}

std::array<std::string, 4> MarginGraphModel::readoutValues(const AppSetting& setting) const {
    if (m_currentIndex < 0 || m_currentIndex >= static_cast<int64_t>(m_models.size())) return {};
    const auto& node = m_models[static_cast<size_t>(m_currentIndex)];
    const bool covered = node.subscriptionMultiplier > 0;
    const std::string times = LocalizedString("倍");
    return {MarginDisplayRows::hundredMillionsText(fmt::format("{:.4f}", node.marginFund), "", setting),
            covered ? fmt::format("{:.2f}", node.subscriptionMultiplier) + times : LocalizedString("未足额"),
            covered ? fmt::format("{:.2f}", node.predictedMultiplier) + times : std::string("--"),
            node.dateStr.size() > 5 ? node.dateStr.substr(5) : node.dateStr};
}

// In the order of readoutValues, so that the two arrays pair by index.
std::array<std::string, 4> MarginGraphModel::popoverKeys() {
    return {"孖展总额", LocalizedString("超购(实际)"), LocalizedString("超购(预测)"), "更新日期"};
}

}  // namespace kq
