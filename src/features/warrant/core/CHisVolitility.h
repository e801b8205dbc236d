#pragma once

#include <vector>

namespace kq {

class BarSeries;

// The annualised historical volatility, in per cent, of a security's last 30 daily returns: the underlying's
// "lsbf" figure on the warrant pages. One calculator per calculation; pure, any thread.
class CHisVolitility {
public:
    static constexpr int kDefaultArg = 30;
    static constexpr double kTradingDaysPerYear = 250;

    // 0 for a missing list, fewer than 31 bars, or a close among the newest 31 that is not a positive
    // number (its return has no logarithm); the returns are then left as they were.
    float Calc(const BarSeries* bars);
    // The same from closing prices, oldest first.
    float calcCloses(const std::vector<float>& closes);
    // Sample standard deviation of the returns held.
    float CalSDExt() const;

    int m_nArg() const { return m_arg; }
    // The returns of the last calculation, newest first.
    const std::vector<float>& m_aLN() const { return m_returns; }
    void setM_aLN(std::vector<float> value) { m_returns = std::move(value); }

private:
    int m_arg = kDefaultArg;
    std::vector<float> m_returns;
};

}  // namespace kq
