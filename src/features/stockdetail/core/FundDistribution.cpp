#include "features/stockdetail/core/FundDistribution.h"

#include "marketdata/messages/history/MONEYFLOW_ITEM_HISTORYObject.h"

#include <cmath>

namespace kq {

FundDistribution FundDistribution::changedFromData(const std::vector<VQMoneyFlowOL>& rows) {
    FundDistribution record;
    for (const auto& row : rows) {
        for (size_t k = 0; k < kClassCount; ++k) {
            // Class 1 (super-large) is the rows' last level.
            record.inflow[k] += row.inflow[VQMoneyFlowOL::kLevelCount - 1 - k].value;
            record.outflow[k] += row.outflow[VQMoneyFlowOL::kLevelCount - 1 - k].value;
        }
    }
    return record;
}

FundDistribution FundDistribution::fromRow(const MONEYFLOW_ITEM_HISTORYObject& row) {
    FundDistribution record;
    record.tradeTime = row.TradeTime();
    record.inflow = {row.inflow1(), row.inflow2(), row.inflow3(), row.inflow4()};
    record.outflow = {row.outflow1(), row.outflow2(), row.outflow3(), row.outflow4()};
    return record;
}

std::vector<double> FundDistribution::pieSlices() const {
    // A record of one order size alone takes the four shares too: two slices of its inflow and outflow
    // would be drawn in the first two colours, which the legend gives to the outflows.
    const float mainIn = std::fabs(inflow[0]) + std::fabs(inflow[1]);
    const float retailIn = std::fabs(inflow[2]) + std::fabs(inflow[3]);
    const float mainOut = std::fabs(outflow[0]) + std::fabs(outflow[1]);
    const float retailOut = std::fabs(outflow[2]) + std::fabs(outflow[3]);
    const float total = mainIn + retailIn + mainOut + retailOut;
    // An empty record (the card's zeros after a change of stock) has no shares: 0/0 would be NaN.
    if (total == 0 || !std::isfinite(total)) {
        return {0, 0, 0, 0};
    }
    const auto share = [total](float part) { return static_cast<double>(part / total * 1000); };
    return {share(mainOut), share(retailOut), share(mainIn), share(retailIn)};
}

float FundDistribution::netFlow() const {
    float net = 0;
    for (size_t k = 0; k < kClassCount; ++k) {
        net += std::fabs(inflow[k]);
    }
    for (size_t k = 0; k < kClassCount; ++k) {
        net -= std::fabs(outflow[k]);
    }
    return net;
}

float FundDistribution::mainForceNetFlow() const {
    return std::fabs(inflow[0]) + std::fabs(inflow[1]) - std::fabs(outflow[0]) - std::fabs(outflow[1]);
}

FundDistribution::Amounts FundDistribution::columnValues(const std::optional<FundDistribution>& record) {
    Amounts values{};
    if (record) {
        for (size_t k = 0; k < kClassCount; ++k) {
            values[k] = std::fabs(record->inflow[k]) - std::fabs(record->outflow[k]);
        }
    }
    return values;
}

}  // namespace kq
