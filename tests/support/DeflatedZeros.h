#pragma once

#include "platform/Bytes.h"

#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace kq::test {

// Deflate streams that inflate to far more than they hold: some leading bytes, then a long run of zero
// bytes, made without ever holding the run. Each piece is deflated by a fresh deflater and ends in a full
// flush, so it refers to nothing before it and ends on a byte; one piece of a mebibyte of zeros, repeated,
// is a run of any length at deflate's best ratio (about 1000 to 1).
struct DeflatedZeros {
    Bytes stream;
    uint64_t inflatedSize = 0;
    uint32_t crc32 = 0;    // of the inflated bytes, as a zip entry records it
    uint32_t adler32 = 1;  // of the inflated bytes, as zlib's wrapper records it
};

inline constexpr uint64_t kZeroPieceSize = uint64_t{1} << 20;

// `bytes` deflated raw, ended by a full flush and not final.
inline Bytes flushedPiece(ByteView bytes) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_RLE), Z_OK);
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    Bytes out;
    Bytes chunk(1 << 16);
    do {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        EXPECT_NE(deflate(&stream, Z_FULL_FLUSH), Z_STREAM_ERROR);
        out.insert(out.end(), chunk.begin(), chunk.end() - stream.avail_out);
    } while (stream.avail_out == 0);
    deflateEnd(&stream);
    return out;
}

// `prefix`, then `zeroPieces` mebibytes of zeros. Raw for a zip entry; with `zlibWrapped`, in zlib's
// header and adler-32, as a market-data bundle carries it.
inline DeflatedZeros deflatedZeros(ByteView prefix, uint64_t zeroPieces, bool zlibWrapped) {
    DeflatedZeros out;
    if (zlibWrapped) out.stream = {0x78, 0xda};
    const auto add = [&](ByteView piece, ByteView inflated) {
        out.stream.insert(out.stream.end(), piece.begin(), piece.end());
        out.inflatedSize += inflated.size();
        out.crc32 =
            static_cast<uint32_t>(crc32(out.crc32, inflated.data(), static_cast<uInt>(inflated.size())));
        out.adler32 =
            static_cast<uint32_t>(adler32(out.adler32, inflated.data(), static_cast<uInt>(inflated.size())));
    };
    if (!prefix.empty()) add(flushedPiece(prefix), prefix);
    const Bytes zeros(kZeroPieceSize, 0);
    const Bytes piece = flushedPiece(zeros);
    const auto zerosCrc = static_cast<uint32_t>(crc32(0, zeros.data(), static_cast<uInt>(zeros.size())));
    const auto zerosAdler = static_cast<uint32_t>(adler32(1, zeros.data(), static_cast<uInt>(zeros.size())));
    for (uint64_t i = 0; i < zeroPieces; ++i) {
        out.stream.insert(out.stream.end(), piece.begin(), piece.end());
        out.crc32 =
            static_cast<uint32_t>(crc32_combine(out.crc32, zerosCrc, static_cast<z_off_t>(zeros.size())));
        out.adler32 = static_cast<uint32_t>(
            adler32_combine(out.adler32, zerosAdler, static_cast<z_off_t>(zeros.size())));
        out.inflatedSize += zeros.size();
    }
    // The last block: empty, fixed codes, final.
    out.stream.push_back(0x03);
    out.stream.push_back(0x00);
    if (zlibWrapped) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.stream.push_back(static_cast<uint8_t>(out.adler32 >> shift));
    }
    return out;
}

// A real archive of one entry `name` holding `zeros` (deflated raw, so the writer never sees the run), whose
// zip records state `statedSize` (the true size unless given).
inline void writeZeroArchive(const std::filesystem::path& path, const std::string& name,
                             const DeflatedZeros& zeros, std::optional<uint64_t> statedSize = std::nullopt) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    zip_fileinfo info{};
    ASSERT_EQ(zipOpenNewFileInZip2(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                   Z_BEST_COMPRESSION, 1),
              ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(zip, zeros.stream.data(), static_cast<unsigned>(zeros.stream.size())),
              ZIP_OK);
    ASSERT_EQ(
        zipCloseFileInZipRaw(zip, static_cast<uLong>(statedSize.value_or(zeros.inflatedSize)), zeros.crc32),
        ZIP_OK);
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

}  // namespace kq::test
