#pragma once

#include <string_view>

#include "marketdata/messages/history/ConsoleMoneyFlowRow.h"

namespace kq {

// One 34-byte row of the developer console's per-security money-flow list (RDSMF_QueryMarketOL_EXTResponse).
class VEZMarketMF_OL_EXT : public ConsoleMoneyFlowRow<VEZMarketMF_OL_EXT, 34> {
public:
    static constexpr std::string_view kClassName = "VEZMarketMF_OL_EXT";
};

}  // namespace kq
