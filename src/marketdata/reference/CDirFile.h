#pragma once

#include "platform/Bytes.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kq {

// One entry of the sector directory index: a file's relative name, size and modification time.
struct CFileIndex {
    std::string fileName;
    int32_t fileSize = 0;
    int32_t lastModify = 0;  // seconds since 1970-01-01 UTC

    static CFileIndex indexWithName(std::string name, int32_t size, int32_t time) {
        return CFileIndex{std::move(name), size, time};
    }
    // The name as a path below the blocks folder ("a\\b.blk" → "a/b.blk").
    std::string relativePath() const;
};

// Reader of the sector directory index ("block/blocks.dir") that the block download compares the local
// files with: a 28-byte header tagged "dir" with an entry count, then entries of a name length, the name,
// the size and the time.
class CDirFile {
public:
    static constexpr size_t kHeaderSize = 28;
    static constexpr size_t kCountOffset = 24;

    // False, with the list unchanged, for a missing, empty or wrongly tagged file. A file cut short gives
    // true with the entries before the cut. Entries whose names are not UTF-8, or could reach outside the
    // blocks folder (absolute names, "..", drive letters), are skipped.
    bool loadWithFilePath(const std::filesystem::path& path);
    bool loadWithData(ByteView data);
    // Why `data` cannot be a whole index: no "dir" tag, or fewer whole entries than its count. Nothing for a
    // whole one.
    static std::optional<std::string> whyNotWhole(ByteView data);

    const std::vector<CFileIndex>& m_objs() const { return m_entries; }
    void setM_objs(std::vector<CFileIndex> value) { m_entries = std::move(value); }

private:
    std::vector<CFileIndex> m_entries;
};

}  // namespace kq
