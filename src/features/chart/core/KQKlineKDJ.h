#pragma once

#include "features/chart/core/KQKlineBaseJSZB.h"

#include <vector>

namespace kq {

// One record per bar of the whole series.
struct KDJObject {
    float K = 0;
    float D = 0;
    float J = 0;  // 0 in the KD sub-chart
};

// The stochastic oscillator, one class for KDJ (type 16) and KD (type 32, no J line). The raw value is the
// close's place between the lowest low and the highest high of the last 9 bars (0 for a window without
// range); K smooths it and D smooths K, each with weight ½ and seeded by its first value; J = 3K − 2D. The
// values of the whole series are kept per series lineage and made again only from the last bar seen.
class KQKlineKDJ : public KQKlineBaseJSZB {
public:
    static constexpr int kDays = 9;

    void draw(ChartCanvas& canvas) override;
    void mouseMoveAtIndex(ChartCanvas& canvas, int64_t index) override;

    bool caculateKDJ();
    // The raw value of bar `i` over the `days` bars ending there.
    float caculateRSV(size_t i, int days) const;
    float getKDJCoordianteOfYWithValue(float value) const;
    bool isKD() const { return jszbType() == kSubChartKD; }

    const std::vector<KDJObject>& KDJ_Data() const { return m_KDJ_Data; }
    float highestKDJ() const { return m_highestKDJ; }
    float lowestKDJ() const { return m_lowestKDJ; }
    size_t lastCalculatedCount() const { return m_lastCalculatedCount; }

private:
    void caculateRange();
    void drawKDJBox(ChartCanvas& canvas) const;

    std::vector<KDJObject> m_KDJ_Data;
    SeriesMark m_mark;
    size_t m_lastCalculatedCount = 0;
    float m_highestKDJ = 100;
    float m_lowestKDJ = 0;
};

}  // namespace kq
