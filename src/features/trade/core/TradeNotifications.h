#pragma once

#include <string_view>

namespace kq {

// Names one area of the trading window posts for another: the account panel's broker switch (for the
// order book's trade buttons) and the holdings' maximum buy or sell (for the order form). The areas'
// screens link only the trading core in common, so the names live here.
inline constexpr std::string_view kNotificationChangeOnlineBroker = "TradeChangeOnlineBrokerNotification";
// Posted by the holdings when holdings or cash change what the ticket may buy or sell (also by the account
// summary).
inline constexpr std::string_view kNotificationMaxBuyOrMaxSell = "tradeMaxbuyOrMaxSell";

}  // namespace kq
