#pragma once

#include "features/chart/core/KQKlineBaseJSZB.h"

namespace kq {

// The traded volume of every visible bar as a column, with a volume scale at the pane's left and a one-line
// read-out above it.
class KQKlineVol : public KQKlineBaseJSZB {
public:
    void draw(ChartCanvas& canvas) override;
    void mouseMoveAtIndex(ChartCanvas& canvas, int64_t index) override;

    // The largest visible share volume, 0 for an empty window.
    double getRKMaxVol() const;
    // Column height of a volume against the highest; 0 when the highest is 0.
    float getHightOfShareWithUnits(double share, float highest) const;

    // Scale step in points.
    static constexpr double kScaleStep = 38;
};

}  // namespace kq
