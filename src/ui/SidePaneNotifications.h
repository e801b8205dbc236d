#pragma once

#include <string_view>

namespace kq {

// The chart's bar hides and shows the main window's side panes, which the left pane's container lays out:
// screens of two features, neither of which may include the other's headers, so the names live here, in
// the screen layer both link.
inline constexpr std::string_view kNotificationLeftHideOrShow = "LEFTHIDEORSHOW";
inline constexpr std::string_view kNotificationRightHideOrShow = "RIGHTHIDEORSHOW";

}  // namespace kq
