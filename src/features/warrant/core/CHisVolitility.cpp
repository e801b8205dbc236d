/*
 * Computes volatility from closing prices: it takes the logarithm of each day's ratio, the sample
 * deviation of those returns, and scales that to a year. Calc only cuts the newest closes out of
 * the bars; calcCloses does the work and stores the returns that CalSDExt reads.
 */
#include "features/warrant/core/CHisVolitility.h"

#include "marketdata/model/BarSeries.h"

#include <cmath>

namespace kq {

float CHisVolitility::Calc(const BarSeries* bars) {
    if (!bars || bars->size() < static_cast<size_t>(m_arg) + 1) {
        return 0;
    }
    const size_t n = bars->size();
    std::vector<float> closes;
    closes.reserve(static_cast<size_t>(m_arg) + 1);
    // One close more than the window, as 30 returns need 31 closes: of 100 bars, indexes 69 to 99.
    for (size_t i = n - static_cast<size_t>(m_arg) - 1; i < n; ++i) {
        closes.push_back((*bars)[i].close());
    }
    return calcCloses(closes);
}

float CHisVolitility::calcCloses(const std::vector<float>& closes) {
    const auto window = static_cast<size_t>(m_arg);
    if (closes.size() < window + 1) {
        return 0;
    }
    const size_t n = closes.size();
    for (size_t i = n - window - 1; i < n; ++i) {
        // Written as a negated comparison so that NaN fails too.
        if (!(closes[i] > 0) || !std::isfinite(closes[i])) {
            return 0;
        }
    }
    std::vector<float> returns;
    returns.reserve(window);
    for (size_t i = 0; i < window; ++i) {
        const size_t j = n - 1 - i;
        const float ratio = closes[j] / closes[j - 1];
        returns.push_back(static_cast<float>(std::log(static_cast<double>(ratio))));
    }
    m_returns = std::move(returns);
    const double deviation = CalSDExt();
    // A daily deviation of 0.02 gives 0.02 * sqrt(250) * 100, about 31.6.
    return static_cast<float>(deviation * std::sqrt(kTradingDaysPerYear) * 100);
}

float CHisVolitility::CalSDExt() const {
    const size_t count = m_returns.size();
    if (count < 2) {
        return 0;
    }
    double sum = 0;
    for (const float r : m_returns) {
        sum += r;
    }
    const double mean = sum / static_cast<double>(count);
    double squares = 0;
    for (const float r : m_returns) {
        squares += (r - mean) * (r - mean);
    }
    return static_cast<float>(std::sqrt(squares / static_cast<double>(count - 1)));
}

}  // namespace kq
