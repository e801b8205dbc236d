/*
 * Totals the four order-size levels of one minute's money flow, unless a total was set by hand,
 * and formats them as a log line.
 */
#include "marketdata/model/VQMoneyFlowOL.h"

#include <fmt/format.h>

namespace kq {

namespace {

float sumOfPoints(const std::array<MoneyFlow, VQMoneyFlowOL::kLevelCount>& points) {
    float sum = 0;
    for (const MoneyFlow& point : points)
        sum += point.value;
    return sum;
}

}  // namespace

// A total that was set wins even when it is 0, because the test asks whether a value exists.
float VQMoneyFlowOL::totalInflow() const {
    return m_totalInflow ? *m_totalInflow : sumOfPoints(inflow);
}

float VQMoneyFlowOL::totalOutflow() const {
    return m_totalOutflow ? *m_totalOutflow : sumOfPoints(outflow);
}

std::string VQMoneyFlowOL::description() const {
    return fmt::format("time:{} totalValue:{:.6f} totalInflow:{:.6f} totalOutflow:{:.6f}", time, totalValue,
                       totalInflow(), totalOutflow());
}

}  // namespace kq
