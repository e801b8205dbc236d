#pragma once

#include "platform/Bytes.h"

#include <cstddef>
#include <string>
#include <variant>

namespace kq {

// A file the user named, or one kept on disk, read as warily as a server's bytes: opened without waiting (a
// FIFO's open waits for a writer, a device's may act), taken only when what was opened is a regular file, and
// read to its bound and a byte past it, which shows a file too large or growing. Blocks on the disk: never on
// the main thread. Any thread.
class PickedFile {
public:
    enum class Refusal { Unopenable, NotARegularFile, TooLarge, Unreadable };

    // Its bytes, at most `maxBytes`, or why not.
    static std::variant<Bytes, Refusal> read(const std::string& path, size_t maxBytes);
};

}  // namespace kq
