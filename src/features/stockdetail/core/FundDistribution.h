#pragma once

#include "marketdata/model/VQMoneyFlowOL.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kq {

class MONEYFLOW_ITEM_HISTORYObject;

// One fund-distribution record: the inflow and outflow of a period by order size, entry 0 the super-large
// orders (the protocol's class 1) down to entry 3 the small ones (class 4). The card hands the panel one
// such record per period; the panel's pie, list and columns read their figures from it through the
// operations below.
struct FundDistribution {
    static constexpr size_t kClassCount = 4;
    using Amounts = std::array<float, kClassCount>;

    uint16_t tradeTime = 0;  // as the server gives it; the display does not use it
    Amounts inflow{};
    Amounts outflow{};

    // Today's record of a tick-able security: the per-minute records summed per class in single precision,
    // row by row. The per-minute records index the classes the other way (0 small … 3 super-large).
    static FundDistribution changedFromData(const std::vector<VQMoneyFlowOL>& rows);
    // A money-flow row of the protocol, field by field (class 1 to entry 0, and so on).
    static FundDistribution fromRow(const MONEYFLOW_ITEM_HISTORYObject& row);

    // The pie's slices. The general case is four shares in tenths of a percent: main-force outflow, retail
    // outflow, main-force inflow, retail inflow (main force: classes 1 and 2; retail: 3 and 4), also for a
    // record in which one class alone has amounts. An empty record (total 0) or one of non-finite amounts
    // gives shares of 0.
    std::vector<double> pieSlices() const;
    // All inflows minus all outflows, by absolute value.
    float netFlow() const;
    // The same over classes 1 and 2.
    float mainForceNetFlow() const;
    // The columns: per class |inflow| − |outflow|; a missing record reads as zeros.
    static Amounts columnValues(const std::optional<FundDistribution>& record);

    bool operator==(const FundDistribution&) const = default;
};

}  // namespace kq
