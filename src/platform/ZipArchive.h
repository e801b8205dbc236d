#pragma once

#include <cstdint>
#include <functional>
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
// Every inflate is bounded: an entry is read no further than the smaller of its stated size and
// the bound the caller gives, so a few megabytes of archive can never ask for gigabytes. An entry
// whose stated size is past the bound is refused before a byte of it is inflated. Nor are the stated
// sizes taken on trust: an entry whose data do not end where its header says (inflating one byte past
// its stated size, ending short of it, or leaving compressed bytes of its stated count unread) fails,
// so the stated sizes bound what every entry writes. Files go to disk in chunks, and memory is
// reserved no further than the bound.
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
        // Where its record stands in the directory, so that it is reached again without a search.
        uint64_t directoryPosition = 0;
        uint64_t number = 0;
    };

    // The bound of an entry when the caller names none: no file the servers send comes near it.
    static constexpr uint64_t kMaxEntrySize = uint64_t{64} << 20;
    // The code of an entry refused for its size (the other codes are minizip's).
    static constexpr long long kEntryTooLarge = 1;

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
    // leaves a half-written file where a good one was. An entry stated larger than
    // `maxEntrySize` fails the whole extraction before anything is written. Goes on past an
    // entry that fails to extract and returns false (with the first error) unless every entry
    // was extracted.
    [[nodiscard]] bool extractAll(const std::string& folder, Error* error = nullptr,
                                  uint64_t maxEntrySize = kMaxEntrySize);
    // The content of the entry whose decoded name is `name` ('/' separators), at most `maxSize`
    // bytes.
    std::optional<Bytes> extractToMemory(std::string_view name, Error* error = nullptr,
                                         uint64_t maxSize = kMaxEntrySize);
    // Writes the entry whose decoded name is `name` to `target` in chunks, at most `maxSize`
    // bytes, beside it first and then renamed into place: a failed entry leaves `target` as it
    // was. The folder of `target` must exist.
    [[nodiscard]] bool extractToFile(std::string_view name, const std::string& target, Error* error = nullptr,
                                     uint64_t maxSize = kMaxEntrySize);
    // The same for an entry of entries(), reached directly: archives of many entries read in one pass.
    std::optional<Bytes> extractToMemory(const Entry& entry, Error* error = nullptr,
                                         uint64_t maxSize = kMaxEntrySize);
    [[nodiscard]] bool extractToFile(const Entry& entry, const std::string& target, Error* error = nullptr,
                                     uint64_t maxSize = kMaxEntrySize);
    // The bytes inflated from this archive's entries since it was opened.
    uint64_t inflatedBytes() const { return m_inflatedBytes; }

    // Opens `archivePath` and extracts it into `folder`.
    static bool extractArchive(const std::string& archivePath, const std::string& folder,
                               Error* error = nullptr);
    // Whether a decoded entry name is safe to place below a target folder.
    static bool isSafeEntryName(std::string_view name);

private:
    bool currentEntry(Entry* entry, Error* error);
    // Makes the entry named `name` current; false (and the error) when there is none.
    bool goToEntry(std::string_view name, Error* error);
    bool goToEntry(const Entry& entry, Error* error);
    // Inflates the current entry chunk by chunk into `take`, which answers false to stop. Fails for an
    // entry stated or inflating past `maxSize`, for damaged data, and when `take` stopped.
    bool inflateCurrent(uint64_t maxSize, const std::function<bool(ByteView chunk)>& take, Error* error);
    // Whether the current entry may be inflated at all: stated within `maxSize`, not encrypted.
    bool mayInflate(const Entry& entry, uint64_t maxSize, Error* error);
    // Where the current entry's data start in the file, and their method (stored or deflated only).
    bool locateData(const Entry& entry, int* method, uint64_t* dataStart, Error* error);
    std::optional<Bytes> readCurrent(uint64_t maxSize, Error* error);
    [[nodiscard]] bool writeCurrent(const std::string& target, uint64_t maxSize, Error* error);

    void* m_zip = nullptr;  // unzFile
    std::string m_path;
    uint64_t m_inflatedBytes = 0;
};

}  // namespace kq
