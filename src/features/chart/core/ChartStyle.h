#pragma once

#include <array>

namespace kq {

// What every chart pane draws alike: the text of its labels and read-outs, and its dashed grid lines.
inline constexpr double kChartFontSize = 12;
inline constexpr std::array<double, 2> kChartGridDash = {2, 3};

}  // namespace kq
