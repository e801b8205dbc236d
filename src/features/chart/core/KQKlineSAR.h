#pragma once

#include "features/chart/core/KQKlineBaseJSZB.h"

#include <string_view>
#include <vector>

namespace kq {

// One record per visible bar.
struct SARObject {
    enum Circle { kNone = 0, kTurn = 1, kRising = 2, kFalling = 3 };
    int circleType = kNone;
    float BB_value = 0;  // 0 on warm-up bars
    int BB_date = 0;
};

// A stop-and-reverse value on every visible bar, marked by a small circle: grey where a trend starts or
// turns, red under a rising trend, green over a falling one.
//
// This chart's own rule, kept as users know it: the trend starts afresh at the first visible bar that is
// not a warm-up bar, so the marks depend on where the chart is scrolled; each value moves towards the
// previous bar's high (rising) or low (falling), not towards the trend's extreme; the factor grows on a
// higher high (rising) or a lower low (falling) than the previous bar's and stops at its maximum.
class KQKlineSAR : public KQKlineBaseJSZB {
public:
    bool caculate() override { return calculateSARWith(4, 0.02f, 0.2f); }
    bool calculateSARWith(int n, float rate, float upRate);
    // Starts a trend at bar `i`: appends its start record; true when the trend is rising.
    bool calculateSARValueWithIndex(int64_t i, int n);
    // Highest high (the search starts at 0) or lowest low (from the largest float) over the trailing window
    // of `n` bars ending at bar `i`.
    float getHighestValueWithHighSign(bool highest, int64_t i, int n) const;

    void draw(ChartCanvas& canvas) override;
    void mouseMoveAtIndex(ChartCanvas& canvas, int64_t index) override;
    float getHighestValue() const override;
    float getLowestValue() const override;

    const std::vector<SARObject>& SAR_Data() const { return m_SAR_Data; }

protected:
    // The read-out shows the stop-and-reverse value after this label, not the factor.
    virtual std::string_view readOutLabel() const { return "AF:"; }

private:
    std::vector<SARObject> m_SAR_Data;
};

// The same rule with a longer start window, a larger step and a larger maximum.
class KQKlineSARv : public KQKlineSAR {
public:
    bool caculate() override { return calculateSARWith(7, 0.03f, 0.3f); }

protected:
    std::string_view readOutLabel() const override { return "V:"; }
};

}  // namespace kq
