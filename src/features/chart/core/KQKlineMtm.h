#pragma once

#include "features/chart/core/KQKlineBaseJSZB.h"

#include <vector>

namespace kq {

// One record per visible bar.
struct MtmObject {
    float day10 = 0;
    float day18 = 0;
};

// Momentum in per cent: the close of bar i against the close of bar i − n, for n = 10 and 18; 0 where that
// bar does not exist or closed at 0. Computed for the visible bars only; the scale runs from the smallest to
// the largest visible value.
class KQKlineMtm : public KQKlineBaseJSZB {
public:
    void draw(ChartCanvas& canvas) override;
    void mouseMoveAtIndex(ChartCanvas& canvas, int64_t index) override;

    bool calculateMtm();
    // The close that bar `i` is compared with over `n` bars, or 0 when there is none.
    float getMtmLineWithIndex(int64_t i, int n) const;
    float getMtmCoordianteOfYWithValue(float value) const;

    const std::vector<MtmObject>& Mtm_Data() const { return m_Mtm_Data; }
    float highestMtm() const { return m_highestMtm; }
    float lowestMtm() const { return m_lowestMtm; }

private:
    float momentum(int64_t i, int n) const;

    std::vector<MtmObject> m_Mtm_Data;
    float m_highestMtm = 0;
    float m_lowestMtm = 0;
};

}  // namespace kq
