#include "features/account/core/HeadImageCache.h"

#include "foundation/FileManager.h"
#include "platform/DispatchQueue.h"

#include <fstream>
#include <system_error>

namespace kq {

std::string HeadImageCache::fileNameForUid(std::string_view uid) {
    if (uid.empty()) return {};
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string name = std::string(kPrefix) + "_";
    for (const char c : uid) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '_') {
            name.push_back(c);
        } else {
            name.push_back('%');
            name.push_back(kHex[byte >> 4]);
            name.push_back(kHex[byte & 0x0F]);
        }
    }
    return name;
}

std::filesystem::path HeadImageCache::pathForUid(std::string_view uid) {
    const std::string name = fileNameForUid(uid);
    if (name.empty()) return {};
    return std::filesystem::path(FileManager::cachePath()) / name;
}

bool HeadImageCache::write(std::string_view uid, const Bytes& picture) {
    const auto target = pathForUid(uid);
    if (target.empty() || picture.empty()) return false;
    std::error_code error;
    if (picture.size() > kMaxBytes) {
        std::filesystem::remove(target, error);
        return false;
    }
    std::filesystem::create_directories(target.parent_path(), error);
    auto temporary = target;
    temporary += ".partial";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(picture.data()),
                  static_cast<std::streamsize>(picture.size()));
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

void HeadImageCache::writeAsync(std::string uid, Bytes picture) {
    DispatchQueue::blocking()->async(
        [uid = std::move(uid), picture = std::move(picture)] { write(uid, picture); });
}

void HeadImageCache::removeAsync(std::string uid, Bytes picture) {
    DispatchQueue::blocking()->async([uid = std::move(uid), picture = std::move(picture)] {
        if (read(uid) != picture) return;
        std::error_code error;
        std::filesystem::remove(pathForUid(uid), error);
    });
}

std::optional<Bytes> HeadImageCache::read(std::string_view uid) {
    const auto path = pathForUid(uid);
    if (path.empty()) return std::nullopt;
    // Measured before it is opened: a file past the bound is never read, and a pipe put there never waited
    // on.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > kMaxBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes bytes;
    bytes.reserve(static_cast<size_t>(size));
    char buffer[16384];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
        // A file that grew since it was measured.
        if (bytes.size() > kMaxBytes) return std::nullopt;
    }
    return bytes;
}

}  // namespace kq
