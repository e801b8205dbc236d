#pragma once

#include "features/chart/core/KQKlineBaseJSZB.h"

#include <vector>

namespace kq {

// One record per visible bar; kNoValue at bar 0 and where a window's highest high equals its lowest low.
struct WilliamObject {
    float day9 = 0;
    float day18 = 0;
};

// Williams %R over 9 and 18 bars, measured as this chart always has from the window's low upwards: 100 at
// the highest high, 0 at the lowest low. Windows never reach back to bar 0. Computed for the visible bars
// and their look-back only; the scale runs from the smallest to the largest visible value.
class KQKlineWilliam : public KQKlineBaseJSZB {
public:
    void draw(ChartCanvas& canvas) override;
    void mouseMoveAtIndex(ChartCanvas& canvas, int64_t index) override;

    bool calculateWilliam();
    // Highest high (the search starts at 0) or lowest low (from the largest float) over the trailing window
    // of `n` bars ending at bar `i`.
    float getWilliamLineWithIndex(int64_t i, int n, bool isHeightest) const;
    float getWilliamCoordianteOfYWithValue(float value) const;

    const std::vector<WilliamObject>& william_Data() const { return m_william_Data; }
    float highestWilliam() const { return m_highestWilliam; }
    float lowestWilliam() const { return m_lowestWilliam; }

private:
    float percentR(int64_t i, int n) const;

    std::vector<WilliamObject> m_william_Data;
    float m_highestWilliam = 0;
    float m_lowestWilliam = 0;
};

}  // namespace kq
