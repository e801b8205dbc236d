#pragma once

#include "features/chart/core/KQKlineSMA.h"

#include <cstdint>
#include <vector>

namespace kq {

// Exponential moving averages of the close over 5, 10 and 20 bars, each seeded with the first close. The
// smoothed lines over the whole series are kept per series lineage: a live bar recomputes from the saved
// value before the last bar instead of from the first bar of the history.
class KQKlineEMA : public KQKlineSMA {
public:
    bool caculate() override { return caculateEMALine(); }
    bool caculateEMALine();

    // How many bars the last calculation had to smooth (for tests of the saved state).
    size_t lastSmoothedCount() const { return m_lastSmoothedCount; }

protected:
    std::string_view labelPrefix() const override { return "EMA"; }

private:
    void extendSmoothedLines(const ChartSeries& series);

    uint64_t m_cacheLineage = 0;
    std::vector<float> m_ema5;
    std::vector<float> m_ema10;
    std::vector<float> m_ema20;
    size_t m_lastSmoothedCount = 0;
};

}  // namespace kq
