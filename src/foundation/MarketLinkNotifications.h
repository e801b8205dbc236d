#pragma once

#include <string_view>

namespace kq {

// The market-data link's events, posted on the default centre with no object. Several components post
// them: the current data manager and the older session each for their own link, the re-login for the
// outcome of a reconnect, and the reset download window when its files are in. The screens that observe
// them may not include the transport, so the names live here, in the lowest layer all of them link.
inline constexpr std::string_view kNotificationDidDisconnect = "kNotificationDidDisconnect";
inline constexpr std::string_view kNotificationWillReConnect = "kNotificationWillReConnect";
inline constexpr std::string_view kNotificationReConnectFailure = "kNotificationReConnectFailure";
inline constexpr std::string_view kNotificationDidReLogin = "kNotificationDidReLogin";
inline constexpr std::string_view kNotificationLogout = "kNotificationLogout";
inline constexpr std::string_view kNotificationWillResetSystem = "kNotificationWillResetSystem";
inline constexpr std::string_view kNotificationDidResetSystem = "kNotificationDidResetSystem";
// The link keeper's, on the main queue whenever the link's state changes (not for silence, which its status
// works out).
inline constexpr std::string_view kNotificationLinkStateChanged = "kNotificationLinkStateChanged";

}  // namespace kq
