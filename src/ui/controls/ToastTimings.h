#pragma once

#include <cstdint>

namespace kq {

// How long toasts stay and how wide they are, from their text's length (UTF-16 units) and measured width
// (points). No display needed.
class ToastTimings {
public:
    static constexpr double kHeight = 30;
    static constexpr double kBarWidth = 400;
    static constexpr double kBarHeight = 37;
    static constexpr double kEdgeDistance = 8;
    // A bar toast that reached its end stays this long.
    static constexpr double kBarFinishedSeconds = 2;
    static constexpr double kHideSeconds = 0.2;
    static constexpr double kHideTravel = 30;
    static constexpr double kFadeSeconds = 0.25;

    // 1 s below 12 units, 2 s up to 19, 3 s from 20.
    static int plainToastSeconds(int64_t length);
    // The text plus 28 points.
    static double plainToastWidth(double textWidth);
    // The text plus 36 points, room for the spinner.
    static double loadingToastWidth(double textWidth);
    // A completed loading toast stays 2 s when its text is at least 100 points wide, else 1.5 s.
    static double completionSeconds(double textWidth);
};

}  // namespace kq
