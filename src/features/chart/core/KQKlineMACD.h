#pragma once

#include "features/chart/core/KQKlineBaseJSZB.h"

#include <vector>

namespace kq {

// One record per bar.
struct MACDObject {
    float DIF = 0;
    float DEA = 0;
    float MACD = 0;
};

// Moving-average convergence/divergence of the close: DIF the 12-bar minus the 26-bar exponential average,
// DEA its 9-bar average, and the histogram 2 × (DIF − DEA), as this chart has always drawn it. Every
// average is seeded by the first close, so bar 0 reads 0 throughout. The averages run over the whole
// series; their state is kept at checkpoints per series lineage, so a live bar and a frame cost the bars
// since the nearest checkpoint, not the history.
class KQKlineMACD : public KQKlineBaseJSZB {
public:
    void draw(ChartCanvas& canvas) override;
    void mouseMoveAtIndex(ChartCanvas& canvas, int64_t index) override;

    // Follows the series and makes the records of the visible bars; false for an empty series.
    bool caculateMACD();
    // The visible records' symmetric range around 0.
    void caculateHighestAndLowestMACD();
    float getMACDYCoordinateWithValue(float value) const;

    // The records of the visible bars, entry k for bar currentFirst() + k.
    const std::vector<MACDObject>& current_MACD_Data() const { return m_current_MACD_Data; }
    // The records of bars first … end − 1, made from the checkpoints.
    std::vector<MACDObject> recordsOfBars(size_t first, size_t end) const;
    float highestMACD() const { return m_highestMACD; }
    float lowestMACD() const { return m_lowestMACD; }
    // How many bars the last calculation ran to follow the series (for tests of the saved state).
    size_t lastCalculatedCount() const { return m_lastCalculatedCount; }

private:
    struct State {
        float fast = 0;
        float slow = 0;
        float dif = 0;
        float dea = 0;
    };
    void step(State& state, size_t bar) const;
    void drawMACDBox(ChartCanvas& canvas);
    void drawMACD_MACD(ChartCanvas& canvas) const;
    void drawMACDLine(ChartCanvas& canvas, bool dif) const;
    float gap() const { return isFS() > 0 ? 0.0f : 2.0f; }

    SeriesCheckpoints<State> m_checkpoints;
    std::vector<MACDObject> m_current_MACD_Data;
    size_t m_lastCalculatedCount = 0;
    float m_highestMACD = 0;
    float m_lowestMACD = 0;
};

}  // namespace kq
