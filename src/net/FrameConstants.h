#pragma once

#include <cstddef>
#include <cstdint>

namespace kq {

// Every frame of the market-data link and of the trade link starts with a 6-byte head: int32 little-endian
// total length (head included), then int16 little-endian message type.
inline constexpr size_t kFrameHeadSize = 6;

// The receivers' bounds for one frame's head: a head outside them makes the reader throw away its whole
// buffer and end the link, as the stream behind it can no longer be cut.
inline constexpr int32_t kMaxFrameLength = 921600;
inline constexpr int16_t kMinFrameType = 100;

}  // namespace kq
