#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "net/FrameConstants.h"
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
    static std::optional<FrameHead> readHead(ByteView frame) {
        if (frame.size() < kFrameHeadSize) {
            return std::nullopt;
        }
        return headAt(frame.data());
    }
    // As readHead(), with missing bytes read as 0.
    static FrameHead readHeadPadded(ByteView frame) {
        if (frame.size() >= kFrameHeadSize) {
            return headAt(frame.data());
        }
        uint8_t padded[kFrameHeadSize] = {};
        for (size_t i = 0; i < frame.size(); ++i) {
            padded[i] = frame[i];
        }
        return headAt(padded);
    }
    // The head of a frame known to hold at least 6 bytes. Every frame on the road passes here, often
    // several times, so it is assembled from the bytes in place, which compilers turn into two plain loads.
    static FrameHead headAt(const uint8_t* bytes) {
        FrameHead head;
        head.length = static_cast<int32_t>(uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 |
                                           uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24);
        head.type = static_cast<int16_t>(static_cast<uint16_t>(bytes[4] | bytes[5] << 8));
        return head;
    }
    // Lengths from the head size up to 921600 and types from 100 up. A length below the head size cannot
    // be cut without losing the stream's framing, so it counts as bad too.
    // Inline: every frame's head is looked at here once it is cut.
    static bool isAcceptableHead(const FrameHead& head) {
        return head.length >= static_cast<int32_t>(kFrameHeadSize) && head.length <= kMaxFrameLength &&
               head.type >= kMinFrameType;
    }

    // A whole frame of `type` around `body`; empty when the result would not fit the length field.
    static Bytes make(int16_t type, ByteView body = {});
};

}  // namespace kq
