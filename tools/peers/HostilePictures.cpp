#include "peers/HostilePictures.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <string_view>

namespace kq::peers {

namespace {

void appendBigEndian16(Bytes& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

void appendBigEndian32(Bytes& out, uint32_t value) {
    appendBigEndian16(out, value >> 16);
    appendBigEndian16(out, value & 0xFFFF);
}

void appendLittleEndian(Bytes& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void appendSegment(Bytes& out, uint8_t marker, const Bytes& body) {
    out.insert(out.end(), {0xFF, marker});
    appendBigEndian16(out, static_cast<uint32_t>(body.size() + 2));
    out.insert(out.end(), body.begin(), body.end());
}

// Entropy-coded bits, the first in a byte's top bit; an 0xFF byte is stuffed with 0x00 and the last byte
// filled with one bits, as the format asks.
class BitWriter {
public:
    void put(uint32_t bits, int count) {
        for (int i = count - 1; i >= 0; --i) {
            m_byte = static_cast<uint8_t>(m_byte << 1 | ((bits >> i) & 1));
            if (++m_count == 8) flushByte();
        }
    }
    Bytes finish() {
        while (m_count != 0)
            put(1, 1);
        return std::move(m_out);
    }

private:
    void flushByte() {
        m_out.push_back(m_byte);
        if (m_byte == 0xFF) m_out.push_back(0x00);
        m_byte = 0;
        m_count = 0;
    }
    Bytes m_out;
    uint8_t m_byte = 0;
    int m_count = 0;
};

constexpr uint8_t kStartOfScan = 0xDA;
constexpr uint32_t kMaxEndOfBandRun = 0x7FFF;

// An AC scan in which every block of `blocks` ends at once: end-of-band runs, the run EOBr coded by the AC
// table as r in four bits, then r bits of the run past 2^r.
Bytes endOfBandRuns(uint32_t blocks) {
    BitWriter bits;
    while (blocks > 0) {
        const uint32_t run = std::min(blocks, kMaxEndOfBandRun);
        const int r = std::bit_width(run) - 1;
        bits.put(static_cast<uint32_t>(r), 4);
        bits.put(run - (uint32_t{1} << r), r);
        blocks -= run;
    }
    return bits.finish();
}

void appendScan(Bytes& out, uint8_t first, uint8_t last, uint8_t approximation, const Bytes& data) {
    // One component, its DC table 0 and AC table 0.
    appendSegment(out, kStartOfScan, {1, 1, 0x00, first, last, approximation});
    out.insert(out.end(), data.begin(), data.end());
}

// LZW codes, the first in a byte's low bits, as a GIF holds them.
class LzwBitWriter {
public:
    void put(uint32_t code, int bits) {
        m_bits |= uint64_t{code} << m_count;
        m_count += bits;
        while (m_count >= 8) {
            m_out.push_back(static_cast<uint8_t>(m_bits));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    size_t bytes() const { return m_out.size(); }
    Bytes finish() {
        if (m_count > 0) m_out.push_back(static_cast<uint8_t>(m_bits));
        m_bits = 0;
        m_count = 0;
        return std::move(m_out);
    }

private:
    Bytes m_out;
    uint64_t m_bits = 0;
    int m_count = 0;
};

constexpr int kGifCodeBits = 8;  // a 256-colour table
constexpr uint32_t kGifClear = 1u << kGifCodeBits;
constexpr uint32_t kGifEnd = kGifClear + 1;
constexpr uint32_t kGifTableSize = 4096;

void appendGifScreen(Bytes& out, uint32_t width, uint32_t height) {
    out.insert(out.end(), {'G', 'I', 'F', '8', '9', 'a'});
    appendLittleEndian(out, width, 2);
    appendLittleEndian(out, height, 2);
    out.insert(out.end(), {0xF7, 0x00, 0x00});  // a global table of 256 colours
    for (uint32_t i = 0; i < 256; ++i)
        out.insert(out.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i)});
}

void appendGifFrame(Bytes& out, uint32_t left, uint32_t top, uint32_t width, uint32_t height, bool interlaced,
                    ByteView data) {
    out.push_back(0x2C);
    appendLittleEndian(out, left, 2);
    appendLittleEndian(out, top, 2);
    appendLittleEndian(out, width, 2);
    appendLittleEndian(out, height, 2);
    out.push_back(interlaced ? 0x40 : 0x00);
    out.push_back(kGifCodeBits);
    for (size_t at = 0; at < data.size(); at += 255) {
        const size_t length = std::min<size_t>(255, data.size() - at);
        out.push_back(static_cast<uint8_t>(length));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + length));
    }
    out.push_back(0x00);
}

}  // namespace

Bytes HostilePictures::lzwBombGif(uint32_t side, size_t maxBytes) {
    Bytes out;
    appendGifScreen(out, side, side);
    // The frame's descriptor, code size, sub-block lengths, terminator and trailer.
    const size_t framing = 12 + 1;
    const size_t dataBytes = maxBytes - out.size() - framing;
    const size_t room = dataBytes - dataBytes / 256 - 4;
    LzwBitWriter codes;
    int bits = kGifCodeBits + 1;
    codes.put(kGifClear, bits);
    codes.put(0, bits);
    // Each code the one the decoder is about to add: the string before it and its first pixel again.
    for (uint32_t next = kGifEnd + 1; next < kGifTableSize; ++next) {
        codes.put(next, bits);
        if (next + 1 == (1u << bits) && bits < 12) ++bits;
    }
    while (codes.bytes() + 4 < room)
        codes.put(kGifTableSize - 1, bits);
    codes.put(kGifEnd, bits);
    appendGifFrame(out, 0, 0, side, side, false, codes.finish());
    out.push_back(0x3B);
    return out;
}

Bytes HostilePictures::gifOf(uint32_t width, uint32_t height, const std::vector<GifFrame>& frames) {
    Bytes out;
    appendGifScreen(out, width, height);
    for (const GifFrame& frame : frames) {
        // Before the table reaches the next code width, it is cleared: every code stays nine bits.
        constexpr uint32_t kLiteralsPerClear = (1u << kGifCodeBits) - 3 + 1;
        LzwBitWriter codes;
        for (size_t i = 0; i < frame.pixels.size(); ++i) {
            if (i % kLiteralsPerClear == 0) codes.put(kGifClear, kGifCodeBits + 1);
            codes.put(frame.pixels[i], kGifCodeBits + 1);
        }
        codes.put(kGifEnd, kGifCodeBits + 1);
        appendGifFrame(out, frame.left, frame.top, frame.width, frame.height, frame.interlaced,
                       codes.finish());
    }
    out.push_back(0x3B);
    return out;
}

Bytes HostilePictures::progressiveJpeg(uint32_t side, size_t refinements) {
    const uint32_t blocksASide = (side + 7) / 8;
    const uint32_t blocks = blocksASide * blocksASide;
    Bytes jpeg{0xFF, 0xD8};
    Bytes quantisation{0x00};
    quantisation.resize(1 + 64, 1);
    appendSegment(jpeg, 0xDB, quantisation);
    // Progressive, 8 bits, one component of 1 × 1 sampling on quantisation table 0.
    appendSegment(jpeg, 0xC2,
                  {8, static_cast<uint8_t>(side >> 8), static_cast<uint8_t>(side),
                   static_cast<uint8_t>(side >> 8), static_cast<uint8_t>(side), 1, 1, 0x11, 0});
    // DC table 0: the one difference category 0 as the one-bit code 0.
    Bytes dcTable{0x00, 1};
    dcTable.resize(1 + 16, 0);
    dcTable.push_back(0x00);
    appendSegment(jpeg, 0xC4, dcTable);
    // AC table 0: the end-of-band runs EOB0 to EOB14 as the four-bit codes 0 to 14.
    Bytes acTable{0x10, 0, 0, 0, 15};
    acTable.resize(1 + 16, 0);
    for (uint8_t r = 0; r <= 14; ++r)
        acTable.push_back(static_cast<uint8_t>(r << 4));
    appendSegment(jpeg, 0xC4, acTable);

    BitWriter dc;
    for (uint32_t i = 0; i < blocks; ++i)
        dc.put(0, 1);
    appendScan(jpeg, 0, 0, 0x00, dc.finish());
    const Bytes runs = endOfBandRuns(blocks);
    appendScan(jpeg, 1, 63, 0x01, runs);  // the AC coefficients' top bits, all zero
    for (size_t i = 0; i < refinements; ++i)
        appendScan(jpeg, 1, 63, 0x10, runs);  // their last bit, again and again
    jpeg.insert(jpeg.end(), {0xFF, 0xD9});
    return jpeg;
}

size_t HostilePictures::refinementsWithin(uint32_t side, size_t maxBytes) {
    const size_t base = progressiveJpeg(side, 0).size();
    const size_t each = progressiveJpeg(side, 1).size() - base;
    return maxBytes < base ? 0 : (maxBytes - base) / each;
}

Bytes HostilePictures::hugeSidedPng(uint32_t width, uint32_t height) {
    const auto appendChunk = [](Bytes& out, std::string_view type, const Bytes& body) {
        appendBigEndian32(out, static_cast<uint32_t>(body.size()));
        Bytes typed(type.begin(), type.end());
        typed.insert(typed.end(), body.begin(), body.end());
        out.insert(out.end(), typed.begin(), typed.end());
        appendBigEndian32(out,
                          static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
    };
    Bytes header;
    appendBigEndian32(header, width);
    appendBigEndian32(header, height);
    header.insert(header.end(), {8, 0, 0, 0, 0});  // 8-bit grey, deflate, no filter, no interlace

    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    const Bytes row(size_t{width} + 1, 0);  // the filter byte, then the pixels
    Bytes deflated;
    Bytes chunk(1 << 16);
    for (uint32_t y = 0; y < height; ++y) {
        stream.next_in = const_cast<Bytef*>(row.data());
        stream.avail_in = static_cast<uInt>(row.size());
        const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = chunk.data();
            stream.avail_out = static_cast<uInt>(chunk.size());
            deflate(&stream, flush);
            deflated.insert(deflated.end(), chunk.begin(), chunk.end() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);

    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", deflated);
    appendChunk(png, "IEND", {});
    return png;
}

Bytes HostilePictures::icoHolding(ByteView picture, uint32_t statedSide) {
    constexpr uint32_t kDirectoryBytes = 6 + 16;
    Bytes ico;
    appendLittleEndian(ico, 0, 2);  // reserved
    appendLittleEndian(ico, 1, 2);  // an icon
    appendLittleEndian(ico, 1, 2);  // one image
    const auto side = static_cast<uint8_t>(statedSide == 256 ? 0 : statedSide);
    ico.insert(ico.end(), {side, side, 0, 0});  // no palette
    appendLittleEndian(ico, 1, 2);              // planes
    appendLittleEndian(ico, 32, 2);             // bits a pixel
    appendLittleEndian(ico, static_cast<uint32_t>(picture.size()), 4);
    appendLittleEndian(ico, kDirectoryBytes, 4);
    ico.insert(ico.end(), picture.begin(), picture.end());
    return ico;
}

}  // namespace kq::peers
