#pragma once

#include "features/chart/core/KQKlineBaseJSZB.h"

#include <vector>

namespace kq {

// One record per visible bar; kNoValue where a line has no value at that bar.
struct BOLLObject {
    double mid = 0;
    double upper = 0;
    double lower = 0;
};

// A Bollinger band of the close over 20 bars: the mean of the trailing window and two deviations either
// side. The deviation always divides by 20, also while the window at the start of the series is shorter,
// which keeps the early band narrow. Bar 0 (an empty window) and a lower edge at or below 0 have no value,
// so a cheap stock's scale is not pulled down to a fixed floor.
class KQKlineBOLL : public KQKlineBaseJSZB {
public:
    static constexpr int kPeriod = 20;

    bool caculate() override { return calculateBOLLLine(); }
    bool calculateBOLLLine();
    // The mean close of the trailing window of `n` bars ending at bar `i`; 0 for an empty window.
    float getRKSMAAvgLineWithIndex(int64_t i, int n) const;
    // Sum of the squared differences between each close of that window and `average`.
    float calculateBOLL_MDWith(int n, int64_t i, float average) const;

    void draw(ChartCanvas& canvas) override;
    void mouseMoveAtIndex(ChartCanvas& canvas, int64_t index) override;
    float getHighestValue() const override;
    float getLowestValue() const override;

    const std::vector<BOLLObject>& BOLLLine_Data() const { return m_BOLLLine_Data; }

private:
    std::vector<BOLLObject> m_BOLLLine_Data;
};

}  // namespace kq
