#pragma once

#include <optional>
#include <string>
#include <vector>

#include "features/trade/orders/core/TradeListCells.h"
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
    // A record without a name is named through `names`.
    static std::vector<KQTradeOrderDetailModel> makeModelWithData(
        const TradeStuctData& record, std::string_view org, const std::optional<std::string>& tradeAccount,
        const TradeNameLookup& names);
};

}  // namespace kq
