#pragma once

#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "platform/Bytes.h"
#include "platform/Error.h"
#include "platform/TextCodec.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// Shared reading steps of the reference files: whole-file reads, packed little-endian fields at an offset
// the caller has already checked, CR LF line splitting, and the checks that keep names taken from a file
// inside the folder they belong to. Stateless; any thread.
class ReferenceFile {
public:
    // The whole file; nothing when it cannot be read or is empty.
    static std::optional<Bytes> readAll(const std::filesystem::path& path);
    // The whole file decoded to UTF-8; nothing when it cannot be read, is empty or does not decode, with
    // the reason in `error`.
    static std::optional<std::string> readText(const std::filesystem::path& path, TextEncoding encoding,
                                               Error* error = nullptr);

    // The value of type T at `offset`; the caller has checked that offset + sizeof(T) lies within `data`.
    template <typename T>
    static T load(ByteView data, size_t offset) {
        T value;
        std::memcpy(&value, data.data() + offset, sizeof(T));
        return value;
    }
    // Whether `length` bytes from `offset` lie within a buffer of `size` bytes, in 64 bits so that file
    // counts and offsets cannot wrap.
    static bool fits(int64_t offset, int64_t length, size_t size) {
        return offset >= 0 && length >= 0 &&
               static_cast<uint64_t>(offset) + static_cast<uint64_t>(length) <= static_cast<uint64_t>(size);
    }

    // The text split at every "\r\n" (nothing else ends a line), empty pieces kept.
    static std::vector<std::string> splitLines(std::string_view text);
    // The text split at every occurrence of `separator`.
    static std::vector<std::string> split(std::string_view text, std::string_view separator);
    // ASCII white space (space, tab, CR, LF, VT, FF) removed from both ends.
    static std::string_view trim(std::string_view text);
    // The leading decimal integer (white space, then an optional sign); 0 when there is none. Clamped to 32
    // bits.
    static int32_t leadingInt(std::string_view text);
    // The leading decimal number in the C locale; 0 when there is none.
    static double leadingDouble(std::string_view text);

    // Why the content of the reference file `name` (its file name, any letter case) cannot be whole, checked
    // against the length and the counts its layout gives: a base-information file is a 64-byte header and
    // whole 53-byte records, the sector-index file a 64-byte header and whole 141-byte records, the Hong
    // Kong group file records that end inside it, an ex-rights file the stocks and records its counts
    // give, the A+H pairs whole lines closed by the HKD rate, a code table a JSON object with a "list"
    // array, the US ex-rights file the symbols and records its counts give, the Hong Kong ex-rights records,
    // broker numbers, sector directory and sector member files the layouts their readers check, the text
    // files read by lines (classifications, grey-market brokers, the Taiwan code table, US English names,
    // warrant extensions, futures list, embedded pages, sector names) their last line ended, the market
    // groups a code in every group their count gives, the grey-market settings their DATE, the radar terms
    // their root element closed, a warrant's history ("<digits>.dat") the records its count gives. Nothing
    // for a whole file or a kind with nothing to check.
    static std::optional<std::string> whyNotWhole(std::string_view name, ByteView content);

    // The most bytes a reference file may hold, far beyond what any market lists: the security tables, code
    // tables, Hong Kong groups and ex-rights files kMaxTableSize, every other file kMaxFileSize. An archive
    // entry claiming more is refused before it is inflated, and inflating one stops there.
    static constexpr uint64_t kMaxTableSize = uint64_t{32} << 20;
    static constexpr uint64_t kMaxFileSize = uint64_t{16} << 20;
    // The bound of the reference file `name` (its file name, any letter case).
    static uint64_t largestSize(std::string_view name);

    // What the archive of the reference kind `kind` may hold as a whole. A kind that unpacks to one file
    // holds that file (its name, any letter case) among at most kMaxSingleFileEntries entries; the US
    // sector archive the files of its sector folders below "USGroup/" (member files ".blk", the name file
    // "block.ini" and the hierarchy file "blocklayer.ini") among at most kMaxSectorEntries. Either
    // way FileManager's bounds of the whole hold. Any other name is no file of the archive. A single file
    // lies in no folder; the sector files at most kMaxSectorDepth deep ("USGroup/usgroup/<family>/", one to
    // spare).
    static constexpr size_t kMaxSingleFileEntries = 8;
    static constexpr size_t kMaxSectorEntries = 1024;
    static constexpr size_t kMaxSingleFileDepth = 0;
    static constexpr size_t kMaxSectorDepth = 4;
    static ArchiveBounds archiveBounds(DataFileKind kind);

    // A name from a file as a path below the folder it belongs to: backslashes become folder separators; an
    // empty name, an absolute one, one with a drive letter, a zero byte, or a "." or ".." component is
    // refused, so no name can reach outside the folder.
    static std::optional<std::string> plainRelativePath(std::string_view name);
};

}  // namespace kq
