#pragma once

#include "platform/Bytes.h"
#include "platform/Error.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

namespace kq {

// Whole-file reads and atomic replacement: a reader of the file sees either the old content or the new,
// never a half-written one, even if the process dies mid-write.
class AtomicFile {
public:
    static constexpr std::string_view kErrorDomain = "kq.AtomicFile";
    // Larger files are refused rather than read into memory.
    static constexpr std::size_t kMaxReadSize = std::size_t{512} * 1024 * 1024;

    // kSynced flushes the file and the rename to disk before returning: the new content survives a power
    // loss. kAtomicOnly keeps the all-or-nothing replacement but leaves the flush to the system, for files
    // that are made again from scratch when lost (generated data); two flushes per file cost milliseconds
    // each.
    enum class Durability { kSynced, kAtomicOnly };

    // Writes `bytes` to a temporary file beside `path` and renames it over `path`.
    // The folder must exist. A new file is readable by the owner only; a replaced file keeps its mode.
    [[nodiscard]] static bool write(const std::filesystem::path& path, ByteView bytes, Error* error = nullptr,
                                    Durability durability = Durability::kSynced);
    // The whole content of `path`; nothing when it cannot be read.
    static std::optional<Bytes> readAll(const std::filesystem::path& path, Error* error = nullptr);
};

}  // namespace kq
