#pragma once

#include <string_view>

namespace kq {

// The machine is about to sleep, and has woken again: posted on the default notification centre, on the main
// thread, by the desktop side of the platform layer (WorkspaceSleepMonitor) from the login manager's sleep
// signal. The market-data manager takes its link down for the sleep and brings it back on waking.
inline constexpr std::string_view kNotificationWorkspaceWillSleep = "kNotificationWorkspaceWillSleep";
inline constexpr std::string_view kNotificationWorkspaceDidWake = "kNotificationWorkspaceDidWake";
// The machine's network changed ("info": 0 none, 1 mobile, 2 Wi-Fi or wired), posted by the shell: the
// market-data manager drops or restores its link, the log-in window signs in to the HTTP API again.
inline constexpr std::string_view kNotificationNetworkHasChanged = "kNotificationNetworkHasChanged";

}  // namespace kq
