#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Bytes.h"

namespace kq::localmarket {

// Serves the files of a data root over the market-data file transfer. A request (10014 or 10044, 270 bytes:
// 256-byte name in Windows form relative to the root, int32 size and int32 time of the client's copy) is
// answered by a head 10015 (name, size, time, flag) and, unless the client's copy is current, numbered body
// frames 10016 and the end frame 10017.
//
// Names come from the network: one that is absolute or holds "..", "." or a zero byte is refused and answered
// as current (flag 0), so nothing outside the root is read and the client's copy stays. A well-formed name
// that leads to no regular file below the root is a missing file: it is answered with an empty file (size 0,
// flag 1, no body, the end frame), never as current. Folder and file names are matched without regard to
// case, as the clients' names and the root's differ in case for the same file.
class FileDesk {
public:
    static constexpr int16_t kTypeRequest = 10014;
    static constexpr int16_t kTypeRequestKind1 = 10044;
    static constexpr int16_t kTypeHead = 10015;
    static constexpr int16_t kTypeBody = 10016;
    static constexpr int16_t kTypeEnd = 10017;
    static constexpr size_t kNameWidth = 256;
    // Body bytes per 10016 frame: well inside the clients' frame limit.
    static constexpr size_t kDefaultChunk = 32 * 1024;

    // The folder of the root that holds the files whose English form differs (the sector index names), by
    // the same names: a connection that speaks English is served those in place of the root's own.
    static constexpr std::string_view kEnglishFolder = "en";

    explicit FileDesk(std::filesystem::path root) : m_root(std::move(root)) {}

    static bool handles(int16_t type) { return type == kTypeRequest || type == kTypeRequestKind1; }
    // The reply frames to one request frame (head included); `english` for a connection that speaks it.
    std::vector<Bytes> answer(ByteView frame, bool english = false) const;

    // Whether a name is refused before the root is looked at: absolute, or with an empty, "." or ".." part, a
    // drive colon or a zero byte.
    static bool refused(std::string_view name);
    // The file a Windows-form name leads to below the root; nothing for a refused name or a missing file.
    std::optional<std::filesystem::path> resolve(std::string_view name) const;

    const std::filesystem::path& root() const { return m_root; }
    // Seconds since 1970 of the file's last change, as the transfer reports it; 0 when it cannot be read.
    static int32_t modificationSeconds(const std::filesystem::path& file);
    void setChunkSize(size_t bytes) { m_chunk = bytes == 0 ? kDefaultChunk : bytes; }

private:
    Bytes head(std::string_view name, int32_t size, int32_t time, bool follows) const;

    std::filesystem::path m_root;
    size_t m_chunk = kDefaultChunk;
};

}  // namespace kq::localmarket
