#pragma once

#include <string_view>

namespace kq {

// A security picked for the stock screen, and a mode asked of the main window. The picks come from
// several features (search, the left pane, the status bar) and the shell; the left pane's container turns
// one into a mode request that the navigation observes. No feature may include another's headers, so the
// names live here, in the layer all of them link.
inline constexpr std::string_view kNotificationCurrentSelectedStock = "CurrentSelectedStockBaseInfor";
inline constexpr std::string_view kNotificationCurrentSelectedMainMenu = "CurrentSelectedMainEenu";

}  // namespace kq
