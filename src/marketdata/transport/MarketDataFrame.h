#pragma once

#include <cstdint>
#include <optional>

#include "platform/Bytes.h"

namespace kq {

// The 6-byte head of a market-data frame.
struct FrameHead {
    int32_t length = 0;  // whole frame, head included
    int16_t type = 0;    // signed: 0x8000 and above read as negative
};

// The link-layer frame every market-data message travels in: int32 length, int16 type, body, all
// little-endian and packed. Frames carry no request id; replies are matched to requests by type.
class MarketDataFrame {
public:
    // Null when `frame` holds fewer than 6 bytes.
    static std::optional<FrameHead> readHead(ByteView frame);
    // As readHead(), with missing bytes read as 0.
    static FrameHead readHeadPadded(ByteView frame);
    // Lengths from the head size up to 921600 and types from 100 up. A length below the head size cannot
    // be cut without losing the stream's framing, so it counts as bad too.
    static bool isAcceptableHead(const FrameHead& head);

    // A whole frame of `type` around `body`; empty when the result would not fit the length field.
    static Bytes make(int16_t type, ByteView body = {});
    // The keep-alive ping: length 10, type 10012, int32 0.
    static Bytes pingFrame();
};

}  // namespace kq
