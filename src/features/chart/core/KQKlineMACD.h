#pragma once

#include "features/chart/core/KQKlineBaseJSZB.h"

#include <vector>

namespace kq {

// One record per bar of the whole series.
struct MACDObject {
    float DIF = 0;
    float DEA = 0;
    float MACD = 0;
};

// Moving-average convergence/divergence of the close: DIF the 12-bar minus the 26-bar exponential average,
// DEA its 9-bar average, and the histogram 2 × (DIF − DEA), as this chart has always drawn it. Every
// average is seeded by the first close, so bar 0 reads 0 throughout. The values of the whole series are
// kept per series lineage: a live bar makes only the bars from the last one seen again.
class KQKlineMACD : public KQKlineBaseJSZB {
public:
    void draw(ChartCanvas& canvas) override;
    void mouseMoveAtIndex(ChartCanvas& canvas, int64_t index) override;

    bool caculateMACD();
    // The visible records and the symmetric range around 0.
    void caculateHighestAndLowestMACD();
    float getMACDYCoordinateWithValue(float value) const;

    const std::vector<MACDObject>& MACD_data() const { return m_MACD_Data; }
    float highestMACD() const { return m_highestMACD; }
    float lowestMACD() const { return m_lowestMACD; }
    // How many bars the last calculation made again (for tests of the saved state).
    size_t lastCalculatedCount() const { return m_lastCalculatedCount; }

private:
    void drawMACDBox(ChartCanvas& canvas);
    void drawMACD_MACD(ChartCanvas& canvas) const;
    void drawMACDLine(ChartCanvas& canvas, bool dif) const;
    float gap() const { return isFS() > 0 ? 0.0f : 2.0f; }

    std::vector<MACDObject> m_MACD_Data;
    // The 12- and 26-bar averages at bar m_savedBar, the one before the last bar of the last calculation.
    float m_fastBefore = 0;
    float m_slowBefore = 0;
    size_t m_savedBar = 0;
    SeriesMark m_mark;
    size_t m_lastCalculatedCount = 0;
    float m_highestMACD = 0;
    float m_lowestMACD = 0;
};

}  // namespace kq
