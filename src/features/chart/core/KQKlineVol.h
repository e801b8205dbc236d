#pragma once

#include "features/chart/core/KQKlineBaseJSZB.h"

namespace kq {

// The traded volume of every visible bar, point or tick as a column, with a volume scale at the pane's left
// and a one-line read-out above it. Bars are coloured as candles; a time-sharing point by its price against
// the point before (the first against the previous close); a tick by its trade direction.
class KQKlineVol : public KQKlineBaseJSZB {
public:
    void draw(ChartCanvas& canvas) override;
    void mouseMoveAtIndex(ChartCanvas& canvas, int64_t index) override;

    // The largest visible share volume, 0 for an empty window.
    double getRKMaxVol() const;
    // Column height of a volume against the highest; 0 when the highest is 0.
    float getHightOfShareWithUnits(double share, float highest) const;
    // Rise colour above the reference, fall colour below it, grey (102, 102, 102) at it.
    static ThemeColor handleFSReadGreen(float price, float reference);

    // Scale step in points.
    static constexpr double kScaleStep = 38;
};

}  // namespace kq
