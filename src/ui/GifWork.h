#pragma once

#include "platform/Bytes.h"

#include <cstdint>

namespace kq {

// What a GIF's LZW data would make its decoder do, found by a pass over the codes that builds no pixel: a
// decoder follows every code to its end, whatever the frame holds, so a chain of codes a few thousand
// pixels long, repeated, asks for billions of pixels of a picture within every bound of bytes and sides.
class GifWork {
public:
    // A frame's codes may run past its last pixel by at most one code, the longest the table holds.
    static constexpr uint64_t kMaxCodeLength = 4096;

    // Whether each frame's codes ask at most its area (and the one code past it), and all the frames
    // together at most `maxPixels`. A GIF whose blocks end early is counted as far as they go: a decoder
    // stops there too.
    static bool withinBound(ByteView data, uint64_t maxPixels);
};

}  // namespace kq
