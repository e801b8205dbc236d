#pragma once

#include <string_view>

namespace kq {

// Posted by the quick setup of the account screens after it changed the running skin or language, and
// observed by the login screens to re-theme themselves: two features, so the names live in the screen layer
// both link.
inline constexpr std::string_view kChangeSkinNotification = "kChangeSkinNotification";
inline constexpr std::string_view kChangeLanguageNotification = "kChangeLanguageNotification";

}  // namespace kq
