#pragma once

#include <string_view>

namespace kq {

// Posted by the quick setup of the account screens after it changed the running skin or language, and
// observed by the screens that re-theme themselves (the login screens, the stock page's key-figure grid and
// ladder): several features, so the names live in the screen layer they all link.
inline constexpr std::string_view kChangeSkinNotification = "kChangeSkinNotification";
inline constexpr std::string_view kChangeLanguageNotification = "kChangeLanguageNotification";

}  // namespace kq
