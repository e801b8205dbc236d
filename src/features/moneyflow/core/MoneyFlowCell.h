#pragma once

#include "features/moneyflow/core/MoneyFlowColumn.h"

#include <string>
#include <string_view>

namespace kq {

// What one cell of a ranking table shows.
struct MoneyFlowCell {
    std::string text;
    std::string_view colour = kMoneyFlowFlat;
    MoneyFlowColumn::Align align = MoneyFlowColumn::Align::Right;
};

}  // namespace kq
