#pragma once

#include <cstddef>

namespace kq::localmarket {

// A security code in the market-data frames: its market letter and up to ten characters, NUL-padded.
inline constexpr std::size_t kCodeWidth = 11;

}  // namespace kq::localmarket
