#pragma once

#include <optional>
#include <string>
#include <vector>

#include "trade/messages/TradeStuctData.h"

namespace kq {

// One row of the trade detail sheet: a label key, the value and the value's colour key (none: the standard
// text colour).
struct KQTradeOrderDetailModel {
    std::string title;  // a key of the string tables
    std::optional<std::string> value;
    std::optional<std::string> color;

    static KQTradeOrderDetailModel objectWithTitle(std::string title, std::optional<std::string> value,
                                                   std::optional<std::string> color = std::nullopt);
    // The 13 rows of a trade record. `tradeAccount` stands in for an empty fund account: the trading
    // broker's account number.
    static std::vector<KQTradeOrderDetailModel> makeModelWithData(
        const TradeStuctData& record, std::string_view org, const std::optional<std::string>& tradeAccount);
};

}  // namespace kq
