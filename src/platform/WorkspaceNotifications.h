#pragma once

#include <string_view>

namespace kq {

// The machine is about to sleep, and has woken again: posted on the default notification centre, on the main
// thread, by the desktop side of the platform layer (WorkspaceSleepMonitor) from the login manager's sleep
// signal. The market-data manager takes its link down for the sleep and brings it back on waking.
inline constexpr std::string_view kNotificationWorkspaceWillSleep = "kNotificationWorkspaceWillSleep";
inline constexpr std::string_view kNotificationWorkspaceDidWake = "kNotificationWorkspaceDidWake";

}  // namespace kq
