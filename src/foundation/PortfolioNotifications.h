#pragma once

#include <string_view>

namespace kq {

// The watchlist's changes, posted by the favourite-contract service with the service as object. The
// left pane, the market lists and the stock page observe them; no feature may include another's headers,
// so the names live here, in the layer all of them link.
inline constexpr std::string_view kAddPortfolioNotification = "kAddPortfolioNotification";
inline constexpr std::string_view kRemovePortfolioNotification = "kRemovePortfolioNotification";
inline constexpr std::string_view kExchangePortfolioNotification = "kExchangePortfolioNotification";
inline constexpr std::string_view kDownloadPortfolioNotification = "kDownloadPortfolioNotification";

}  // namespace kq
