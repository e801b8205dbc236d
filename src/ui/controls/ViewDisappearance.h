#pragma once

#include <functional>

class QWidget;

namespace kq {

// Makes a view leave: its opacity falls from 1 to 0 with an ease-out curve over `curveSeconds`, cut after
// `seconds`, while it slides `travel` points (negative: up) from where it stands; then `done` runs. Steps
// are owner-bound calls on the screens' clock, so a view that ends early stops its own animation.
// Main thread only.
class ViewDisappearance {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;

    static void run(QWidget* view, double seconds, double curveSeconds, double travel,
                    std::function<void()> done);
    // The ease-out curve's value at t in [0, 1].
    static double easeOut(double t);
};

}  // namespace kq
