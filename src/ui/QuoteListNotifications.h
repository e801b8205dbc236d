#pragma once

#include <string_view>

namespace kq {

// Posted by the quote lists of the market lists and of the watchlist, which are screens of two features: a
// row picked, and the columns put in a new order. No feature may include another's headers, so the names
// live here, in the screen layer both link.
inline constexpr std::string_view kNotificationCurrentSelectedMarketStock = "CurrentSelectedMarketStockInfor";
inline constexpr std::string_view kNotificationColumnDidChange = "kTableViewColumnDidChange";

}  // namespace kq
