#pragma once

#include <cstddef>
#include <cstdint>

namespace kq {

// Every market-data frame starts with a 6-byte head: int32 little-endian total length (head included),
// then int16 little-endian message type.
inline constexpr size_t kFrameHeadSize = 6;

}  // namespace kq
