#pragma once

#include <string_view>

namespace kq {

// A broker session logged in, posted with the broker's code under "info". The broker log-in screens post
// it, and so does the trading window's session when it takes over a session logged in elsewhere; the
// trading screens and the shell observe it. The two features share only the trade link, so the name
// lives here.
inline constexpr std::string_view kNotificationTradeLoginSuccess = "tradeLoginSuccessNotification";

}  // namespace kq
