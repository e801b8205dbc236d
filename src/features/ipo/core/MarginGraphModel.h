#pragma once

#include "features/ipo/core/MarginDynamicModel.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class AppSetting;

// The geometry and state of the margin update graph, in the view's points with y downwards: the plot at
// T 30, L 50, H 160 and W the width less 90; points evenly spaced by the current width (one point in the
// middle); the y range from the actual multiples and the predicted ones of points already covered; the zero
// line; and the point the read-out shows, the latest after each refresh.
class MarginGraphModel {
public:
    static constexpr double kMarginTop = 30;
    static constexpr double kMarginLeft = 50;
    static constexpr double kMarginRight = 40;
    static constexpr double kYAxisHeight = 160;
    static constexpr int64_t kNone = std::numeric_limits<int64_t>::max();
    static constexpr double kFarOutside = 1e6;

    void setWidth(double width) { m_width = width; }
    double width() const { return m_width; }
    double plotWidth() const { return m_width - (kMarginLeft + kMarginRight); }

    void refreshWithModel(const MarginDynamicModel& model);
    void clean();
    // Inside the points: the read-out moves there; anything else changes nothing.
    bool changeDetailWithIndex(int64_t index);
    // The point under (x, y) in the plot area, edges included: the nearest, halfway going right.
    std::optional<size_t> pickIndex(double x, double y) const;

    double yWithValue(double value) const;
    double xPadding() const;
    double xOfPoint(size_t index) const;
    double yOfValue(double value) const { return kMarginTop + yWithValue(value); }

    // The texts of the two y-axis values, upper first.
    std::array<std::string, 2> axisLabels() const;
    // Total margin, actual and predicted oversubscription and date of the point the read-out shows, the
    // margin as the language of `setting` writes it.
    std::array<std::string, 4> readoutValues(const AppSetting& setting) const;
    static std::array<std::string, 4> popoverKeys();

    const std::vector<MarginDynamicNode>& models() const { return m_models; }
    bool noData() const { return m_noData; }
    int64_t currentIndex() const { return m_currentIndex; }
    int64_t overfulfilIndex() const { return m_overfulfilIndex; }
    double greyDashLineY() const { return m_greyDashLineY; }
    double maxValue() const { return m_maxValue; }
    double minValue() const { return m_minValue; }
    const std::string& startDateStr() const { return m_startDateStr; }
    const std::string& endDateStr() const { return m_endDateStr; }

private:
    double m_width = 0;
    std::vector<MarginDynamicNode> m_models;
    int64_t m_currentIndex = kNone;
    double m_maxValue = 0;
    double m_minValue = 0;
    int64_t m_overfulfilIndex = -1;
    double m_greyDashLineY = kMarginTop;
    bool m_noData = false;
    std::string m_startDateStr;
    std::string m_endDateStr;
};

}  // namespace kq
