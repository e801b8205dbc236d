#pragma once

#include <string_view>

namespace kq {

// Posted on the main thread, without object, by the apply window after a successful change: the IPO tab
// reloads the list of its mode.
inline constexpr std::string_view kNotificationQueryMyApplyIPOList = "queryMyApplyIPOList";

}  // namespace kq
