#pragma once

#include <string_view>

#include "marketdata/messages/history/ConsoleMoneyFlowRow.h"

namespace kq {

// One 10-byte row of the developer console's market money-flow list (RDSMF_QueryMarketOLResponse).
class VEZMarketMF_OL : public ConsoleMoneyFlowRow<VEZMarketMF_OL, 10> {
public:
    static constexpr std::string_view kClassName = "VEZMarketMF_OL";
};

}  // namespace kq
