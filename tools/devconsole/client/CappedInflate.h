#pragma once

#include <cstddef>
#include <optional>

#include "platform/Bytes.h"

namespace kq::devconsole {

// Inflates one zlib stream into at most `cap` bytes. Nothing when the stream is broken or empty, or when it
// would inflate past the cap: a small package must never make the reader hold an unbounded frame.
std::optional<Bytes> cappedInflate(ByteView compressed, size_t cap);

}  // namespace kq::devconsole
