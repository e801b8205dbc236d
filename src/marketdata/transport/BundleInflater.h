#pragma once

#include <cstddef>

#include "platform/Bytes.h"

namespace kq {

// Inflates the small zlib streams (a DEFLATE stream in zlib's wrapper, adler-32 checked) that the server
// packs frames into. zlib builds its general-purpose decoding tables for every dynamic block, which costs
// more than the few hundred bytes such a block holds; this fills one table per code, as wide as the code's
// longest length (at most 10 bits; the rarer longer codes are decoded bit by bit), and writes the output
// straight into the caller's buffer.
//
// It refuses what zlib refuses: a bad header, block type or stored length, a code set that is
// over-subscribed or incomplete (zlib's one exception kept: a lone one-bit code), a bad repeat of code
// lengths, a missing end-of-block code, an unused code, a distance before the output's start, a stream
// that stops short, and a wrong adler-32. Bytes after the checksum are left alone, as zlib leaves them.
class BundleInflater {
public:
    enum class Outcome {
        Inflated,
        Refused,
        // A preset dictionary or a window under 32 KiB: zlib's to judge.
        NotHandled,
    };
    struct Result {
        Outcome outcome = Outcome::Refused;
        size_t size = 0;  // inflated bytes at the front of the buffer
    };

    // Inflates `stream` into the front of `out`, which grows (never shrinks) up to `limit` bytes; an output
    // longer than `limit` is refused, and so is any stream when `limit` is 0.
    static Result inflate(ByteView stream, Bytes& out, size_t limit);
};

}  // namespace kq
