#pragma once

#include <cstdint>

namespace kq {

// How many theme-colour look-ups, over all threads, went to the skin's string table rather than the colour
// numbers kept per thread, key and skin (see ThemeColor.cpp). Not in ThemeColor.h, which most views include.
uint64_t themeColorTableLookups();

}  // namespace kq
