#pragma once

#include "features/chart/core/KQKlineBaseJSZB.h"

#include <vector>

namespace kq {

// One value record per visible bar; 0 where an average is not defined.
struct MAAvgLineObject {
    float day5 = 0;
    float day10 = 0;
    float day20 = 0;
};

// Plain moving averages of the close over 5, 10 and 20 bars, over the visible bars and their look-back
// only: a frame costs 35 closes per visible bar, whatever the length of the history.
class KQKlineSMA : public KQKlineBaseJSZB {
public:
    bool caculate() override { return caculateMAAvgLine(); }
    bool caculateMAAvgLine();
    // The mean close of the trailing window of `n` bars ending at bar `i`: the bars j with
    // max(0, i − n) < j ≤ i, so bar 0 never takes part. 0 for an empty window.
    float getRKAvgLineWithIndex(int64_t i, int n) const;

    void draw(ChartCanvas& canvas) override;
    void mouseMoveAtIndex(ChartCanvas& canvas, int64_t index) override;
    float getHighestValue() const override;
    float getLowestValue() const override;

    const std::vector<MAAvgLineObject>& MAAvgLine_Data() const { return m_MAAvgLine_Data; }

protected:
    virtual std::string_view labelPrefix() const { return "SMA"; }

    std::vector<MAAvgLineObject> m_MAAvgLine_Data;
};

}  // namespace kq
