#include "features/login/core/LoginSecretKey.h"

#include "platform/AtomicFile.h"
#include "platform/Crypto.h"
#include "platform/Log.h"

#include <system_error>

namespace kq {

std::optional<Bytes> LoginSecretKey::loadOrCreate(const std::filesystem::path& path, size_t length) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        auto key = AtomicFile::readAll(path);
        if (!key || key->size() != length) {
            KQ_LOG_ERROR("the key file {} is damaged", path.string());
            return std::nullopt;
        }
        // A key left readable by others (copied in by hand) is narrowed to its owner.
        std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::replace, ec);
        return key;
    }
    auto key = Crypto::randomBytes(length);
    if (!key) {
        KQ_LOG_ERROR("no secure random bytes for a key");
        return std::nullopt;
    }
    std::filesystem::create_directories(path.parent_path(), ec);
    Error error;
    // AtomicFile makes new files readable by their owner only.
    if (!AtomicFile::write(path, *key, &error)) {
        KQ_LOG_ERROR("cannot write the key file {}: {}", path.string(), error.description);
        return std::nullopt;
    }
    return key;
}

}  // namespace kq
