#include "features/chart/core/KQKlineEMA.h"

namespace kq {

namespace {

// One more smoothing step, as EXSMOOTHWithCoefficientN() takes it.
void extend(std::vector<float>& line, int n, const ChartSeries& series, size_t from) {
    const float a = static_cast<float>(2.0 / (static_cast<double>(n) + 1.0));
    const float keep = 1.0f - a;
    line.resize(series.size());
    for (size_t i = from; i < series.size(); ++i) {
        if (i == 0) {
            line[0] = series.close(0);
            continue;
        }
        const float kept = line[i - 1] * keep;
        const float moved = a * series.close(i);
        line[i] = kept + moved;
    }
}

}  // namespace

void KQKlineEMA::extendSmoothedLines(const ChartSeries& series) {
    // Within a lineage only the bar that was last can have changed since the lines were made.
    size_t from = 0;
    if (m_cacheLineage == series.lineage() && !m_ema5.empty()) {
        from = m_ema5.size() - 1;
        if (from > series.size()) {
            from = 0;
        }
    }
    m_cacheLineage = series.lineage();
    extend(m_ema5, 5, series, from);
    extend(m_ema10, 10, series, from);
    extend(m_ema20, 20, series, from);
    m_lastSmoothedCount = series.size() - from;
}

bool KQKlineEMA::caculateEMALine() {
    const auto& series = kline_data();
    if (!series || series->isEmpty()) {
        return false;
    }
    m_MAAvgLine_Data.clear();
    const size_t end = currentFirst() + currentCount();
    if (end > series->size()) {
        return true;  // the item never hands out a window past the data
    }
    extendSmoothedLines(*series);
    m_MAAvgLine_Data.reserve(currentCount());
    for (size_t p = currentFirst(); p < end; ++p) {
        m_MAAvgLine_Data.push_back({m_ema5[p], m_ema10[p], m_ema20[p]});
    }
    return true;
}

}  // namespace kq
