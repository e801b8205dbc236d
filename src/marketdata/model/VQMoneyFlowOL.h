#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace kq {

// The turnover of one order-size level.
struct MoneyFlow {
    float value = 0;
};

// One minute of the intraday money-flow series: the turnover that went in and out of a security in that
// minute, split into four order sizes. The history engine makes it from today's ticks; the money-flow screens
// draw it.
struct VQMoneyFlowOL {
    // Size levels, smallest first.
    static constexpr size_t kLevelSmall = 0;
    static constexpr size_t kLevelMedium = 1;
    static constexpr size_t kLevelLarge = 2;
    static constexpr size_t kLevelSuperLarge = 3;
    static constexpr size_t kLevelCount = 4;

    int32_t date = 0;  // yyyymmdd
    int32_t time = 0;  // HHmmss of the minute
    // Nothing here computes it.
    float totalValue = 0;
    std::array<MoneyFlow, kLevelCount> inflow{};
    std::array<MoneyFlow, kLevelCount> outflow{};

    // The sums of the points, taken at every read: a total kept once non-zero would go stale as soon as a
    // producer changes a point. A total set explicitly is answered as set.
    float totalInflow() const;
    float totalOutflow() const;
    void setTotalInflow(float value) { m_totalInflow = value; }
    void setTotalOutflow(float value) { m_totalOutflow = value; }
    // "time:%d totalValue:%f totalInflow:%f totalOutflow:%f", for logs.
    std::string description() const;

private:
    std::optional<float> m_totalInflow;
    std::optional<float> m_totalOutflow;
};

}  // namespace kq
