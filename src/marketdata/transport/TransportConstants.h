#pragma once

#include <cstddef>
#include <cstdint>

namespace kq {

// Every market-data frame starts with a 6-byte head: int32 little-endian total length (head included),
// then int16 little-endian message type.
inline constexpr size_t kFrameHeadSize = 6;

// The receivers' bounds for one frame's head: a head outside them makes the reader throw away its whole
// buffer and end the link, as the stream behind it can no longer be cut.
inline constexpr int32_t kMaxFrameLength = 921600;
inline constexpr int16_t kMinFrameType = 100;

// Message types the transport itself knows.
inline constexpr int16_t kFrameTypeBundle = 100;  // body is one zlib stream holding a whole inner frame
inline constexpr int16_t kFrameTypePing = 10012;  // keep-alive, body int32 0
inline constexpr int16_t kFrameTypeSpeedProbe = 19001;
inline constexpr int16_t kFrameTypeSpeedReport = 19002;
inline constexpr int16_t kFrameTypeSpeedReply = 19003;

}  // namespace kq
