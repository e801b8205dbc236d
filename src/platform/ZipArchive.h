#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Bytes.h"
#include "platform/Error.h"

namespace kq {

// Reads zip archives through minizip. Entry names are GB 18030 bytes unless the entry's
// UTF-8 flag is set (the market-data servers write them from Windows tools), and '\' counts
// as a folder separator like '/'.
//
// Extraction is safe against hostile archives: an entry whose name is absolute, contains a
// ".." component or cannot be decoded makes the whole extraction fail before anything is
// written. A damaged archive fails with an error, never a crash.
//
// One archive object belongs to one thread at a time.
class ZipArchive {
public:
    struct Entry {
        // The name exactly as stored.
        Bytes rawName;
        // UTF-8, with '/' separators; empty when the stored bytes do not decode.
        std::string name;
        bool isDirectory = false;
        bool utf8Flag = false;
        uint64_t compressedSize = 0;
        uint64_t uncompressedSize = 0;
        uint32_t crc32 = 0;
    };

    ZipArchive();
    ~ZipArchive();
    ZipArchive(ZipArchive&&) noexcept;
    ZipArchive& operator=(ZipArchive&&) noexcept;
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    [[nodiscard]] bool open(const std::string& path, Error* error = nullptr);
    bool isOpen() const { return m_zip != nullptr; }
    void close();

    // Every entry in archive order; nullopt when the directory cannot be read.
    std::optional<std::vector<Entry>> entries(Error* error = nullptr);
    // Extracts every entry below `folder` (created when missing), replacing existing files.
    // Each file is written beside its target and renamed into place, so a failed entry never
    // leaves a half-written file where a good one was. Goes on past an entry that fails to
    // extract and returns false (with the first error) unless every entry was extracted.
    [[nodiscard]] bool extractAll(const std::string& folder, Error* error = nullptr);
    // The content of the entry whose decoded name is `name` ('/' separators).
    std::optional<Bytes> extractToMemory(std::string_view name, Error* error = nullptr);

    // Opens `archivePath` and extracts it into `folder`.
    static bool extractArchive(const std::string& archivePath, const std::string& folder,
                               Error* error = nullptr);
    // Whether a decoded entry name is safe to place below a target folder.
    static bool isSafeEntryName(std::string_view name);

private:
    bool currentEntry(Entry* entry, Error* error);
    std::optional<Bytes> readCurrent(Error* error);
    [[nodiscard]] bool writeCurrent(const std::string& target, Error* error);

    void* m_zip = nullptr;  // unzFile
    std::string m_path;
};

}  // namespace kq
