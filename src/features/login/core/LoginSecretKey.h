#pragma once

#include "platform/Bytes.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

namespace kq {

// A random key of this installation, kept in a file only its owner may read (0600). Made on first use from
// the secure random generator; a file of another length is a damaged key and is never replaced silently,
// since whatever it guards could no longer be read.
class LoginSecretKey {
public:
    // The key at `path`, made when the file does not exist yet; nothing when it cannot be read or made.
    static std::optional<Bytes> loadOrCreate(const std::filesystem::path& path, size_t length);
};

}  // namespace kq
