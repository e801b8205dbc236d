#pragma once

#include <string_view>

namespace kq {

// Posted by the radar's basic settings page after "确定" or "取消"; the settings window closes on it.
inline constexpr std::string_view kNotificationStopAbnormalNoticeSttedWindow =
    "stopAbnormalNoticeSttedWindow";

}  // namespace kq
