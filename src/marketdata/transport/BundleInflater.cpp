#include "marketdata/transport/BundleInflater.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace kq {
namespace {

constexpr unsigned kMaxCodeLength = 15;
constexpr unsigned kLiteralTableBits = 10;
constexpr unsigned kDistanceTableBits = 8;
constexpr unsigned kCodeLengthTableBits = 7;
constexpr unsigned kMaxLiteralCodes = 286;
constexpr unsigned kMaxDistanceCodes = 30;
constexpr int kEndOfBlock = 256;
constexpr size_t kFirstGrowth = 4096;

constexpr std::array<uint16_t, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                  15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                  67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint8_t, 30> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// Each distance code starts where the previous one's extra bits end: 1, 2, 3, 4, 5, 7, … 24577.
constexpr std::array<uint16_t, 30> kDistanceBase = [] {
    std::array<uint16_t, 30> base{};
    base[0] = 1;
    for (size_t code = 1; code < base.size(); ++code) {
        base[code] = static_cast<uint16_t>(base[code - 1] + (1u << kDistanceExtra[code - 1]));
    }
    return base;
}();
static_assert(kDistanceBase[29] + (1u << kDistanceExtra[29]) - 1 == 32768);

// Of each code-length symbol: how many lengths it stands for, less its extra bits, and how many extra bits.
// 0 to 15 are one length each; 16 repeats the previous one; 17 and 18 are runs of zeros.
constexpr std::array<uint8_t, 19> kRunBase = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3, 11};
constexpr std::array<uint8_t, 19> kRunExtra = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 7};

constexpr std::array<uint8_t, 19> kCodeLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                      11, 4,  12, 3, 13, 2, 14, 1, 15};

// The stream's bits from the least significant end, as DEFLATE packs them. Past the input's end it shifts
// in zero bytes and counts them; a stream that uses them is truncated, which the checksum's read finds.
class BitReader {
public:
    explicit BitReader(ByteView in) : m_data(in.data()), m_size(in.size()) {}

    // At least 56 bits in hand afterwards; false once more zeros were shifted in than any whole stream's
    // look-ahead needs, so a truncated stream cannot keep decoding them.
    bool refill() {
        if (m_pos + 8 <= m_size) {
            uint64_t word = 0;
            std::memcpy(&word, m_data + m_pos, sizeof word);
            if constexpr (std::endian::native == std::endian::big) {
                word = __builtin_bswap64(word);
            }
            // Bits above the count may already hold the next bytes; OR-ing them in again changes nothing.
            m_bits |= word << m_count;
            m_pos += (63 - m_count) >> 3;
            m_count |= 56;
            return true;
        }
        while (m_count <= 56) {
            const uint64_t byte = m_pos < m_size ? m_data[m_pos] : 0;
            m_past += m_pos >= m_size ? 1 : 0;
            ++m_pos;
            m_bits |= byte << m_count;
            m_count += 8;
        }
        return m_past <= 8;
    }
    bool ensure(unsigned count) { return m_count >= count || refill(); }
    unsigned count() const { return m_count; }

    uint32_t peek() const { return static_cast<uint32_t>(m_bits); }
    // Only the low six bits of `count` are read: a table entry holds its length there and is dropped as it
    // stands, the mask being the shift instruction's own.
    void drop(unsigned count) {
        m_bits >>= count & 63;
        m_count -= count & 63;
    }
    uint32_t take(unsigned count) {
        const auto value = static_cast<uint32_t>(m_bits & ((uint64_t{1} << count) - 1));
        drop(count);
        return value;
    }

    // Drops the bits up to the next byte boundary and hands over the byte position there: beyond the input's
    // size when the stream has used the zeros past its end.
    size_t alignedPosition() {
        drop(m_count & 7);
        return m_pos - m_count / 8;
    }
    void restartAt(size_t position) {
        m_pos = position;
        m_bits = 0;
        m_count = 0;
    }
    const uint8_t* data() const { return m_data; }
    size_t size() const { return m_size; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    size_t m_past = 0;
    uint64_t m_bits = 0;
    unsigned m_count = 0;
};

// The 16 low bits of `value` in reverse order.
constexpr uint32_t reversed16(uint32_t value) {
    value = ((value >> 1) & 0x5555u) | ((value & 0x5555u) << 1);
    value = ((value >> 2) & 0x3333u) | ((value & 0x3333u) << 2);
    value = ((value >> 4) & 0x0f0fu) | ((value & 0x0f0fu) << 4);
    return ((value >> 8) & 0x00ffu) | ((value & 0x00ffu) << 8);
}

// A canonical Huffman code: a table indexed by the next `bits` bits of the stream for the codes up to that
// long (entry: symbol << 6 | length; length 0 where no such code begins), and the symbols ordered by code
// for the longer ones.
template <unsigned TableBits, unsigned Symbols>
struct HuffmanCode {
    // The length in the entry's low six bits, which a 64-bit shift reads alone: the bits are dropped by the
    // entry itself, one step less on the path from one symbol to the next.
    static constexpr unsigned kSymbolShift = 6;
    static constexpr uint16_t kLengthMask = (1u << kSymbolShift) - 1;
    std::array<uint16_t, size_t{1} << TableBits> table;
    std::array<uint16_t, kMaxCodeLength + 1> count;
    std::array<uint16_t, kMaxCodeLength + 2>
        firstCode;  // the first code of each length, read first bit first
    std::array<uint16_t, kMaxCodeLength + 2> firstIndex;  // its place in `sorted`
    std::array<uint16_t, Symbols> sorted;
    uint32_t mask = 0;
    unsigned bits = 0;
    unsigned longest = 0;

    // From the lengths of every symbol, 0 for an unused one.
    bool build(const uint8_t* lengths, unsigned symbols, bool loneCodeAllowed) {
        std::array<uint16_t, Symbols> used;
        std::array<uint8_t, Symbols> usedLengths;
        unsigned n = 0;
        for (unsigned symbol = 0; symbol < symbols; ++symbol) {
            used[n] = static_cast<uint16_t>(symbol);
            usedLengths[n] = lengths[symbol];
            n += lengths[symbol] != 0 ? 1 : 0;
        }
        return build(used.data(), usedLengths.data(), n, 0, loneCodeAllowed);
    }

    // From the used symbols alone, in increasing order, each less `base`, with their lengths (1 to 15).
    // zlib's rules: an over-subscribed set is refused, and an incomplete one too, except (where
    // `loneCodeAllowed`) a set whose one code is one bit long, or none at all; an unused code is refused
    // when it is read.
    bool build(const uint16_t* symbols, const uint8_t* lengths, unsigned n, unsigned base,
               bool loneCodeAllowed) {
        count.fill(0);
        for (unsigned k = 0; k < n; ++k) {
            ++count[lengths[k]];
        }
        return buildCounted(symbols, lengths, n, base, loneCodeAllowed);
    }

    // The same with `count` already holding how many codes each length has (count[0] aside).
    bool buildCounted(const uint16_t* symbols, const uint8_t* lengths, unsigned n, unsigned base,
                      bool loneCodeAllowed) {
        longest = kMaxCodeLength;
        while (longest > 0 && count[longest] == 0) {
            --longest;
        }
        int left = 1;
        firstCode[1] = 0;
        firstIndex[1] = 0;
        for (unsigned length = 1; length <= kMaxCodeLength; ++length) {
            left = (left << 1) - count[length];
            if (left < 0) {
                return false;
            }
            firstCode[length + 1] = static_cast<uint16_t>((firstCode[length] + count[length]) << 1);
            firstIndex[length + 1] = static_cast<uint16_t>(firstIndex[length] + count[length]);
        }
        const bool incomplete = left > 0;
        if (incomplete && !(loneCodeAllowed && longest <= 1)) {
            return false;
        }
        std::array<uint16_t, kMaxCodeLength + 2> next = firstIndex;
        for (unsigned k = 0; k < n; ++k) {
            sorted[next[lengths[k]]++] = static_cast<uint16_t>(symbols[k] - base);
        }
        bits = std::clamp(longest, 1u, TableBits);
        mask = (uint32_t{1} << bits) - 1;
        // Grown one length at a time: the table of the codes up to one bit shorter is copied into the new
        // upper half, which repeats each shorter code for the new bit, and then each code of this length,
        // its bits reversed as the stream sends them, takes its one slot. Slots no code reaches stay 0.
        // The table starts at the shortest code's length, zeroed.
        unsigned shortest = 1;
        while (shortest < bits && count[shortest] == 0) {
            ++shortest;
        }
        std::fill_n(table.begin(), size_t{1} << shortest, uint16_t{0});
        unsigned index = 0;
        for (unsigned length = shortest; length <= bits; ++length) {
            if (length > shortest) {
                const size_t half = size_t{1} << (length - 1);
                std::memcpy(table.data() + half, table.data(), half * sizeof table[0]);
            }
            for (unsigned k = 0; k < count[length]; ++k, ++index) {
                const uint32_t slot = reversed16(firstCode[length] + k) >> (16 - length);
                table[slot] = static_cast<uint16_t>(sorted[index] << kSymbolShift | length);
            }
        }
        return true;
    }

    // The next symbol, or -1 for a code the set leaves unused. The reader holds at least 15 bits.
    int decode(BitReader& reader) const {
        const uint16_t entry = table[reader.peek() & mask];
        if (entry & kLengthMask) {
            reader.drop(entry);
            return entry >> kSymbolShift;
        }
        return decodeLong(reader);
    }

private:
    // A code longer than the table: the next 15 bits, first bit first, against each longer length's codes.
    int decodeLong(BitReader& reader) const {
        const uint32_t code15 = reversed16(reader.peek() & 0x7fffu) >> 1;
        for (unsigned length = bits + 1; length <= longest; ++length) {
            const uint32_t offset = (code15 >> (kMaxCodeLength - length)) - firstCode[length];
            if (offset < count[length]) {
                reader.drop(length);
                return sorted[firstIndex[length] + offset];
            }
        }
        return -1;
    }
};

using LiteralCode = HuffmanCode<kLiteralTableBits, 288>;
using DistanceCode = HuffmanCode<kDistanceTableBits, 32>;
using CodeLengthCode = HuffmanCode<kCodeLengthTableBits, 19>;

struct FixedCodes {
    LiteralCode literals;
    DistanceCode distances;
    FixedCodes() {
        std::array<uint8_t, 288> lengths{};
        std::fill(lengths.begin(), lengths.begin() + 144, uint8_t{8});
        std::fill(lengths.begin() + 144, lengths.begin() + 256, uint8_t{9});
        std::fill(lengths.begin() + 256, lengths.begin() + 280, uint8_t{7});
        std::fill(lengths.begin() + 280, lengths.end(), uint8_t{8});
        literals.build(lengths.data(), 288, false);
        // All 32 five-bit codes, as zlib builds them: 30 and 31 are read, then refused.
        std::fill_n(lengths.begin(), 32, uint8_t{5});
        distances.build(lengths.data(), 32, false);
    }
};

// The output so far, grown in steps within the limit. A value the decoding loop copies, so that its fields
// stay in registers: every byte written could otherwise alias them.
class Output {
public:
    Output(Bytes& out, size_t limit) : m_out(&out), m_data(out.data()), m_limit(limit) {
        m_room = std::min(out.size(), limit);
    }

    // Room for `count` more bytes; false beyond the limit.
    bool reserve(size_t count) { return count <= m_room - m_size || grow(count); }
    uint8_t* end() const { return m_data + m_size; }
    void advance(size_t count) { m_size += count; }
    size_t size() const { return m_size; }
    const uint8_t* data() const { return m_data; }

private:
    bool grow(size_t count) {
        if (count > m_limit - m_size) {
            return false;
        }
        m_room =
            grown(*m_out, std::min(std::max({m_size + count, m_out->size() * 2, kFirstGrowth}), m_limit));
        m_data = m_out->data();
        return true;
    }
    [[gnu::noinline]] static size_t grown(Bytes& out, size_t size) {
        out.resize(size);
        return size;
    }

    Bytes* m_out;
    uint8_t* m_data;
    size_t m_limit;
    size_t m_room;
    size_t m_size = 0;
};

bool inflateStored(BitReader& reader, Output& output) {
    const size_t at = reader.alignedPosition();
    const uint8_t* data = reader.data();
    if (at > reader.size() || reader.size() - at < 4) {
        return false;
    }
    const unsigned length = data[at] | data[at + 1] << 8;
    const unsigned complement = data[at + 2] | data[at + 3] << 8;
    if (length != (~complement & 0xffffu) || reader.size() - at - 4 < length || !output.reserve(length)) {
        return false;
    }
    if (length != 0) {  // an empty block into a buffer not yet grown: no pointer to copy to
        std::memcpy(output.end(), data + at + 4, length);
        output.advance(length);
    }
    reader.restartAt(at + 4 + length);
    return true;
}

[[gnu::always_inline]] inline bool decodeCodes(BitReader& reader, Output& output, const LiteralCode& literals,
                                               const DistanceCode& distances) {
    for (;;) {
        // A refill leaves 56 bits or more: several literals' worth, or a whole copy (a length code of up to
        // 15 bits, 5 extra bits, a distance code of up to 15 and 13 extra) when read just before it.
        if (!reader.ensure(kMaxCodeLength)) {
            return false;
        }
        const int symbol = literals.decode(reader);
        if (symbol < kEndOfBlock) {
            if (symbol < 0 || !output.reserve(1)) {
                return false;
            }
            *output.end() = static_cast<uint8_t>(symbol);
            output.advance(1);
            continue;
        }
        if (symbol == kEndOfBlock) {
            return true;
        }
        const auto lengthCode = static_cast<size_t>(symbol - kEndOfBlock - 1);
        if (lengthCode >= kLengthBase.size() || !reader.ensure(5 + kMaxCodeLength + 13)) {
            return false;
        }
        const size_t length = kLengthBase[lengthCode] + reader.take(kLengthExtra[lengthCode]);
        const int distanceCode = distances.decode(reader);
        if (distanceCode < 0 || static_cast<size_t>(distanceCode) >= kDistanceBase.size()) {
            return false;
        }
        const auto code = static_cast<size_t>(distanceCode);
        const size_t distance = kDistanceBase[code] + reader.take(kDistanceExtra[code]);
        if (distance > output.size() || !output.reserve(length)) {
            return false;
        }
        uint8_t* to = output.end();
        const uint8_t* from = to - distance;
        for (size_t n = 0; n < length; ++n) {  // byte by byte: the copy may overlap its own output
            to[n] = from[n];
        }
        output.advance(length);
    }
}

// Decodes on copies of the reader and the output, which then stay in registers.
bool inflateCodes(BitReader& stream, Output& sink, const LiteralCode& literals,
                  const DistanceCode& distances) {
    BitReader reader = stream;
    Output output = sink;
    const bool decoded = decodeCodes(reader, output, literals, distances);
    stream = reader;
    sink = output;
    return decoded;
}

bool inflateDynamic(BitReader& reader, Output& output) {
    if (!reader.ensure(14)) {
        return false;
    }
    const unsigned literalCount = reader.take(5) + 257;
    const unsigned distanceCount = reader.take(5) + 1;
    const unsigned codeLengthCount = reader.take(4) + 4;
    if (literalCount > kMaxLiteralCodes || distanceCount > kMaxDistanceCodes) {
        return false;
    }
    std::array<uint8_t, 19> codeLengthLengths{};
    for (unsigned n = 0; n < codeLengthCount; ++n) {
        if (!reader.ensure(3)) {
            return false;
        }
        codeLengthLengths[kCodeLengthOrder[n]] = static_cast<uint8_t>(reader.take(3));
    }
    CodeLengthCode codeLengths;
    if (!codeLengths.build(codeLengthLengths.data(), 19, false)) {
        return false;
    }
    // Only the used symbols are kept, in order: a small stream's alphabet is mostly unused.
    std::array<uint16_t, kMaxLiteralCodes + kMaxDistanceCodes> used;
    std::array<uint8_t, kMaxLiteralCodes + kMaxDistanceCodes> usedLengths;
    unsigned usedCount = 0;
    // How many codes of each length, counted as they come: literal/length codes, then distance codes.
    std::array<std::array<uint16_t, kMaxCodeLength + 1>, 2> counts{};
    const unsigned total = literalCount + distanceCount;
    unsigned previous = 0;
    for (unsigned have = 0; have < total;) {
        if (!reader.ensure(kMaxCodeLength + 7)) {
            return false;
        }
        const int symbol = codeLengths.decode(reader);
        if (symbol < 0) {
            return false;
        }
        if (symbol != 16) {
            // A length (0 to 15) or a run of zeros (17, 18) without a branch between them: the two come
            // interleaved as the alphabet's used and unused symbols do, and a branch would mispredict.
            const auto code = static_cast<size_t>(symbol);
            const unsigned times = kRunBase[code] + reader.take(kRunExtra[code]);
            const unsigned length = code < 16 ? static_cast<unsigned>(code) : 0;
            if (times > total - have) {
                return false;
            }
            ++counts[have >= literalCount ? 1 : 0][length];
            used[usedCount] = static_cast<uint16_t>(have);
            usedLengths[usedCount] = static_cast<uint8_t>(length);
            usedCount += length != 0 ? 1 : 0;
            previous = length;
            have += times;
            continue;
        }
        // The previous length 3 to 6 times: rare in small streams.
        const unsigned times = 3 + reader.take(2);
        if (have == 0 || times > total - have) {
            return false;
        }
        for (unsigned k = 0; k < times && previous != 0; ++k) {
            ++counts[have + k >= literalCount ? 1 : 0][previous];
            used[usedCount] = static_cast<uint16_t>(have + k);
            usedLengths[usedCount++] = static_cast<uint8_t>(previous);
        }
        have += times;
    }
    const auto literalEnd = std::lower_bound(used.begin(), used.begin() + usedCount, literalCount);
    if (!std::binary_search(used.begin(), literalEnd, kEndOfBlock)) {
        return false;
    }
    const auto literalUsed = static_cast<unsigned>(literalEnd - used.begin());
    LiteralCode literals;
    DistanceCode distances;
    std::copy(counts[0].begin(), counts[0].end(), literals.count.begin());
    std::copy(counts[1].begin(), counts[1].end(), distances.count.begin());
    if (!literals.buildCounted(used.data(), usedLengths.data(), literalUsed, 0, true) ||
        !distances.buildCounted(used.data() + literalUsed, usedLengths.data() + literalUsed,
                                usedCount - literalUsed, literalCount, true)) {
        return false;
    }
    return inflateCodes(reader, output, literals, distances);
}

}  // namespace

BundleInflater::Result BundleInflater::inflate(ByteView stream, Bytes& out, size_t limit) {
    constexpr Result refused{Outcome::Refused, 0};
    if (stream.size() < 2 || limit == 0) {
        return refused;
    }
    const unsigned method = stream[0];
    const unsigned flags = stream[1];
    if ((method << 8 | flags) % 31 != 0 || (method & 15) != Z_DEFLATED || (method >> 4) > 7) {
        return refused;
    }
    if ((flags & 0x20) != 0 || (method >> 4) != 7) {
        return {Outcome::NotHandled, 0};
    }
    static const FixedCodes fixed;
    BitReader reader(stream.subspan(2));
    Output output(out, limit);
    bool last = false;
    while (!last) {
        if (!reader.ensure(3)) {
            return refused;
        }
        last = reader.take(1) != 0;
        bool ok = false;
        switch (reader.take(2)) {
        case 0:
            ok = inflateStored(reader, output);
            break;
        case 1:
            ok = inflateCodes(reader, output, fixed.literals, fixed.distances);
            break;
        case 2:
            ok = inflateDynamic(reader, output);
            break;
        default:
            break;
        }
        if (!ok) {
            return refused;
        }
    }
    const size_t at = reader.alignedPosition();
    if (at > reader.size() || reader.size() - at < 4) {
        return refused;
    }
    const uint8_t* sum = reader.data() + at;
    const uLong expected = uLong{sum[0]} << 24 | uLong{sum[1]} << 16 | uLong{sum[2]} << 8 | uLong{sum[3]};
    uLong actual = adler32(0, Z_NULL, 0);
    for (size_t done = 0; done < output.size();) {
        const auto part = static_cast<uInt>(std::min<size_t>(output.size() - done, 1u << 30));
        actual = adler32(actual, output.data() + done, part);
        done += part;
    }
    if (actual != expected) {
        return refused;
    }
    return {Outcome::Inflated, output.size()};
}

}  // namespace kq
