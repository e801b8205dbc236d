#pragma once

#include "platform/Bytes.h"

#include <cstddef>
#include <optional>

namespace kq {

// Inflates one zlib stream (DEFLATE in zlib's wrapper, adler-32 checked) into the front of `out` and returns
// the inflated size; nothing for a stream that is corrupt, truncated or empty, or whose output is longer
// than `limit` (any stream when `limit` is 0). `out` only ever grows, so a buffer kept between bundles is
// neither allocated nor cleared again. Bytes after the checksum are left alone.
//
// libdeflate inflates the stream in one call. zlib takes a stream with a preset dictionary, which libdeflate
// cannot be given, and one with a window under 32 KiB, which the server never sends and zlib has always
// judged. libdeflate reads a few malformed code descriptions that zlib refuses (a repeat of code lengths
// past their end, more than 286 literal/length or 30 distance codes, a symbol no code stands for); the
// adler-32 must still hold, and what it inflates is bounded as any bundle is.
std::optional<size_t> inflateZlibBundle(ByteView stream, Bytes& out, size_t limit);

}  // namespace kq
