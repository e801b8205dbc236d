#pragma once

#include "features/chart/core/KQKlineBaseJSZB.h"

#include <vector>

namespace kq {

// One record per visible bar; kNoValue at bar 0, whose window holds no bar.
struct MAHLObject {
    float day8High = 0;
    float day8Close = 0;
    float day8Low = 0;
};

// Averages of the high, the low and the close over the trailing 8 bars.
class KQKlineMAHL : public KQKlineBaseJSZB {
public:
    static constexpr int kPeriod = 8;
    enum Field { kHigh = 1, kLow = 2, kClose = 3 };

    bool caculate() override { return calculateMAHLLine(); }
    bool calculateMAHLLine();
    // The mean of `field` over the trailing window of `n` bars ending at bar `i`; 0 for an empty window.
    float calculateMahlValueWithIndex(int64_t i, int n, int field) const;

    void draw(ChartCanvas& canvas) override;
    void mouseMoveAtIndex(ChartCanvas& canvas, int64_t index) override;
    float getHighestValue() const override;
    float getLowestValue() const override;

    const std::vector<MAHLObject>& MAHLLine_Data() const { return m_MAHLLine_Data; }

private:
    std::vector<MAHLObject> m_MAHLLine_Data;
};

}  // namespace kq
