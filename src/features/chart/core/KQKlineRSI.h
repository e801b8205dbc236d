#pragma once

#include "features/chart/core/KQKlineBaseJSZB.h"

#include <string_view>
#include <vector>

namespace kq {

// One record per visible bar, shared by both relative-strength sub-charts.
struct RSIObject {
    float six = 0;
    float twelve = 0;
    float twentyfour = 0;
};

// Relative strength of the close over 6, 12 and 24 bars, by simple sums of the last N changes (no running
// smoothing): 100 × rises ÷ (rises + falls), 100 when the window has no fall. Bar 0 counts as a change of
// 0. Computed for the visible bars and their look-back only. The scale runs from the smallest to the
// largest visible value.
class KQKlineRSI : public KQKlineBaseJSZB {
public:
    void draw(ChartCanvas& canvas) override;
    void mouseMoveAtIndex(ChartCanvas& canvas, int64_t index) override;

    bool calculateRSI();
    // The value of period `n` at bar `i`.
    virtual float getRSIWithIndex(int64_t i, int n) const;
    float getRSICoordianteOfYWithValue(float value) const;

    const std::vector<RSIObject>& RSI_Data() const { return m_RSI_Data; }
    float highestRSI() const { return m_highestRSI; }
    float lowestRSI() const { return m_lowestRSI; }

protected:
    virtual std::string_view titlePrefix() const { return "RSI"; }

private:
    void drawRSIBox(ChartCanvas& canvas) const;

    std::vector<RSIObject> m_RSI_Data;
    float m_highestRSI = 0;
    float m_lowestRSI = 0;
};

// The same relative strength of the traded quantity of each bar, its rises and falls summed in double
// precision.
class KQKlineWRSI : public KQKlineRSI {
public:
    float getRSIWithIndex(int64_t i, int n) const override;

protected:
    std::string_view titlePrefix() const override { return "WRSI"; }
};

}  // namespace kq
