#include "ui/GifWork.h"

#include <array>
#include <cstddef>
#include <optional>

namespace kq {

namespace {

constexpr size_t kHeaderBytes = 13;  // signature, version and the logical screen's descriptor
constexpr size_t kImageDescriptorBytes = 9;
constexpr uint8_t kExtension = 0x21;
constexpr uint8_t kImageSeparator = 0x2C;
constexpr uint8_t kHasColourTable = 0x80;
constexpr int kMaxCodeBits = 12;
constexpr uint32_t kTableSize = 1u << kMaxCodeBits;

uint32_t littleEndian16(ByteView data, size_t at) {
    return uint32_t{data[at]} | uint32_t{data[at + 1]} << 8;
}

// The bytes of a colour table that a packed field announces.
size_t colourTableBytes(uint8_t packed) {
    return (packed & kHasColourTable) ? 3 * (size_t{2} << (packed & 0x07)) : 0;
}

// Walks a frame's LZW codes as a decoder would, keeping of each table entry only the length of the string
// it stands for.
class CodeCounter {
public:
    explicit CodeCounter(int minimumCodeBits)
        : m_clear(1u << minimumCodeBits), m_minimumCodeBits(minimumCodeBits) {
        reset();
    }

    // Takes a sub-block's bytes; false once the end-of-information code came.
    bool take(ByteView bytes, uint64_t& pixels, uint64_t limit) {
        for (const uint8_t byte : bytes) {
            m_bits |= uint32_t{byte} << m_bitCount;
            m_bitCount += 8;
            while (m_bitCount >= m_codeBits) {
                const uint32_t code = m_bits & ((1u << m_codeBits) - 1);
                m_bits >>= m_codeBits;
                m_bitCount -= m_codeBits;
                if (!takeCode(code, pixels) || pixels > limit) return false;
            }
        }
        return true;
    }

private:
    void reset() {
        m_codeBits = m_minimumCodeBits + 1;
        m_next = m_clear + 2;
        m_previous.reset();
    }

    bool takeCode(uint32_t code, uint64_t& pixels) {
        if (code == m_clear) {
            reset();
            return true;
        }
        if (code == m_clear + 1) return false;
        if (!m_previous) {
            // The first code after a clear is one pixel, whatever its value.
            pixels += 1;
            m_previous = 1;
            return true;
        }
        // A code not yet in the table (the next one, or past it, which decoders take the same way) is the
        // previous string and one pixel more.
        const uint32_t length = code < m_next && code > m_clear + 1 ? m_lengths[code]
                                : code < m_clear                    ? 1u
                                                                    : *m_previous + 1;
        pixels += length;
        if (m_next < kTableSize) {
            m_lengths[m_next] = *m_previous + 1;
            ++m_next;
            if (m_next == (1u << m_codeBits) && m_codeBits < kMaxCodeBits) ++m_codeBits;
        }
        m_previous = length;
        return true;
    }

    const uint32_t m_clear;
    const int m_minimumCodeBits;
    std::array<uint32_t, kTableSize> m_lengths{};
    std::optional<uint32_t> m_previous;  // the length of the last code's string; none right after a clear
    uint32_t m_next = 0;
    int m_codeBits = 0;
    uint32_t m_bits = 0;
    int m_bitCount = 0;
};

// The sub-blocks from `at` to their terminator, each handed to `take` until it answers false; `at` ends past
// the terminator. False when the data ends first.
template <typename Take>
bool walkSubBlocks(ByteView data, size_t& at, Take&& take) {
    bool taking = true;
    while (at < data.size()) {
        const size_t length = data[at++];
        if (length == 0) return true;
        if (length > data.size() - at) return false;
        if (taking) taking = take(data.subspan(at, length));
        at += length;
    }
    return false;
}

}  // namespace

bool GifWork::withinBound(ByteView data, uint64_t maxPixels) {
    if (data.size() < kHeaderBytes) return true;
    size_t at = kHeaderBytes + colourTableBytes(data[10]);
    uint64_t total = 0;
    while (at < data.size()) {
        const uint8_t block = data[at++];
        if (block == kExtension) {
            if (at >= data.size()) return true;
            ++at;  // the label
            if (!walkSubBlocks(data, at, [](ByteView) { return true; })) return true;
            continue;
        }
        if (block != kImageSeparator || data.size() - at < kImageDescriptorBytes) return true;
        const uint64_t area = uint64_t{littleEndian16(data, at + 4)} * littleEndian16(data, at + 6);
        at += kImageDescriptorBytes + colourTableBytes(data[at + 8]);
        if (at >= data.size()) return true;
        const int minimumCodeBits = data[at++];
        // Decoders refuse a code size past their table's.
        if (minimumCodeBits < 1 || minimumCodeBits >= kMaxCodeBits) return true;
        CodeCounter counter(minimumCodeBits);
        uint64_t pixels = 0;
        const uint64_t limit = area + kMaxCodeLength;
        const bool whole =
            walkSubBlocks(data, at, [&](ByteView bytes) { return counter.take(bytes, pixels, limit); });
        total += pixels;
        if (pixels > limit || total > maxPixels) return false;
        if (!whole) return true;
    }
    return true;
}

}  // namespace kq
