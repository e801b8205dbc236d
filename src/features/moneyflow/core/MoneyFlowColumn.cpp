/*
 * Finds a ranking column by its identifier and maps a figure's sign to a colour key.
 */
#include "features/moneyflow/core/MoneyFlowColumn.h"

namespace kq {

const MoneyFlowColumn* findMoneyFlowColumn(const std::vector<MoneyFlowColumn>& columns,
                                           std::string_view identifier) {
    for (const auto& column : columns) {
        // The pointer leads into the caller's vector, so it must not outlive or survive a change
        // of it.
        if (column.identifier == identifier) return &column;
    }
    return nullptr;
}

std::string_view moneyFlowSignColour(double value) {
    if (value > 0) return kMoneyFlowRise;
    if (value < 0) return kMoneyFlowFall;
    return kMoneyFlowFlat;
}

}  // namespace kq
