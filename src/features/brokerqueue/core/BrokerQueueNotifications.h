#pragma once

#include <string_view>

namespace kq {

// Posted by a broker-seat queue view after its menu changed the seat filters and the preferences were saved;
// object: the view; user info "filter" (the added filter) or "indexSet" (the removed positions in the list
// as it was). Every other queue view and the seat settings forms follow it.
inline constexpr std::string_view kNotificationAkeyTrack = "kNotificationAkeyTrack";
inline constexpr std::string_view kAkeyTrackFilterKey = "filter";
inline constexpr std::string_view kAkeyTrackIndexSetKey = "indexSet";

}  // namespace kq
