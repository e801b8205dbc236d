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
// smoothing runs over the whole series; its state is kept at checkpoints per series lineage, so a live bar
// and a frame cost the bars since the nearest checkpoint, not the history.
class KQKlineKDJ : public KQKlineBaseJSZB {
public:
    static constexpr int kDays = 9;

    void draw(ChartCanvas& canvas) override;
    void mouseMoveAtIndex(ChartCanvas& canvas, int64_t index) override;

    // Follows the series and makes the records of the visible bars and their range; false for an empty
    // series.
    bool caculateKDJ();
    // The raw value of bar `i` over the `days` bars ending there.
    float caculateRSV(size_t i, int days) const;
    float getKDJCoordianteOfYWithValue(float value) const;
    bool isKD() const { return jszbType() == kSubChartKD; }

    // The records of the visible bars, entry k for bar currentFirst() + k.
    const std::vector<KDJObject>& KDJ_Data() const { return m_KDJ_Data; }
    // The records of bars first … end − 1, made from the checkpoints.
    std::vector<KDJObject> recordsOfBars(size_t first, size_t end) const;
    float highestKDJ() const { return m_highestKDJ; }
    float lowestKDJ() const { return m_lowestKDJ; }
    size_t lastCalculatedCount() const { return m_lastCalculatedCount; }

private:
    struct State {
        float k = 0;
        float d = 0;
    };
    void step(State& state, size_t bar) const;
    void caculateRange();
    void drawKDJBox(ChartCanvas& canvas) const;

    std::vector<KDJObject> m_KDJ_Data;
    SeriesCheckpoints<State> m_checkpoints;
    size_t m_lastCalculatedCount = 0;
    float m_highestKDJ = 100;
    float m_lowestKDJ = 0;
};

}  // namespace kq
