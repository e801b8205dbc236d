#pragma once

#include "platform/Bytes.h"

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace kq::test {

// Zip archives laid out byte by byte: local records, the directory and its end record, each field as the
// format gives it. Nothing here is written by a zip library, so an archive may say what no writer would: a
// size its data do not have, or a directory whose records all point at one local record.
struct ZipBytesEntry {
    std::string name;
    Bytes data;           // as stored: deflated raw when `method` is 8
    uint16_t method = 8;  // 0 stored, 8 deflated
    uint32_t crc32 = 0;
    uint32_t uncompressedSize = 0;
    // The directory record points at the local record of this earlier entry instead of one of its own.
    std::optional<size_t> sharesDataOf;
};

namespace zipbytes {

inline void put(Bytes& out, uint64_t value, int width) {
    for (int i = 0; i < width; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline void putName(Bytes& out, const std::string& name) {
    out.insert(out.end(), name.begin(), name.end());
}

}  // namespace zipbytes

// A stored entry of `content`, its sizes and CRC true.
inline ZipBytesEntry storedEntry(std::string name, const std::string& content) {
    ZipBytesEntry entry;
    entry.name = std::move(name);
    entry.data.assign(content.begin(), content.end());
    entry.method = 0;
    entry.crc32 = static_cast<uint32_t>(crc32(0, entry.data.data(), static_cast<uInt>(entry.data.size())));
    entry.uncompressedSize = static_cast<uint32_t>(entry.data.size());
    return entry;
}

inline Bytes zipBytes(const std::vector<ZipBytesEntry>& entries) {
    using zipbytes::put;
    Bytes out;
    std::vector<uint32_t> offsets;
    for (const ZipBytesEntry& entry : entries) {
        if (entry.sharesDataOf) {
            offsets.push_back(offsets.at(*entry.sharesDataOf));
            continue;
        }
        offsets.push_back(static_cast<uint32_t>(out.size()));
        put(out, 0x04034b50, 4);
        put(out, 20, 2);  // version needed
        put(out, 0, 2);   // flags
        put(out, entry.method, 2);
        put(out, 0, 2);     // time
        put(out, 0x21, 2);  // date: 1980-01-01
        put(out, entry.crc32, 4);
        put(out, entry.data.size(), 4);
        put(out, entry.uncompressedSize, 4);
        put(out, entry.name.size(), 2);
        put(out, 0, 2);  // extra field
        zipbytes::putName(out, entry.name);
        out.insert(out.end(), entry.data.begin(), entry.data.end());
    }
    const auto directory = static_cast<uint32_t>(out.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const ZipBytesEntry& entry = entries[i];
        const ZipBytesEntry& data = entry.sharesDataOf ? entries[*entry.sharesDataOf] : entry;
        put(out, 0x02014b50, 4);
        put(out, 20, 2);  // made by
        put(out, 20, 2);  // needed
        put(out, 0, 2);
        put(out, data.method, 2);
        put(out, 0, 2);
        put(out, 0x21, 2);
        put(out, data.crc32, 4);
        put(out, data.data.size(), 4);
        put(out, data.uncompressedSize, 4);
        put(out, entry.name.size(), 2);
        put(out, 0, 2);  // extra
        put(out, 0, 2);  // comment
        put(out, 0, 2);  // disk
        put(out, 0, 2);  // internal attributes
        put(out, 0, 4);  // external attributes
        put(out, offsets[i], 4);
        zipbytes::putName(out, entry.name);
    }
    const auto directorySize = static_cast<uint32_t>(out.size() - directory);
    put(out, 0x06054b50, 4);
    put(out, 0, 2);
    put(out, 0, 2);
    put(out, entries.size(), 2);
    put(out, entries.size(), 2);
    put(out, directorySize, 4);
    put(out, directory, 4);
    put(out, 0, 2);
    return out;
}

inline void writeZipBytes(const std::filesystem::path& path, const std::vector<ZipBytesEntry>& entries) {
    std::filesystem::create_directories(path.parent_path());
    const Bytes bytes = zipBytes(entries);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace kq::test
