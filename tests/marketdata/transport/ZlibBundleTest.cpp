#include <gtest/gtest.h>

#include "RealisticStream.h"
#include "marketdata/transport/KQProtocolParser.h"
#include "marketdata/transport/ZlibBundle.h"
#include "net/FrameCutter.h"
#include "net/MarketDataFrame.h"
#include "peers/FrameBuilder.h"
#include "support/DeflatedZeros.h"
#include "support/SingleThreadCases.h"
#include "support/TestSupport.h"

#include <zlib.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

// Named, not anonymous: the unity build compiles this file with the parser's tests, whose helpers share
// these names.
namespace kq::zlib_bundle_test {

using kq::Bytes;
using kq::ByteView;
using kq::test::fromHex;

constexpr size_t kLimit = size_t{1} << 20;

// What zlib makes of `stream`: inflated in one call into room one byte beyond `limit`, so a longer output
// shows as one.
std::optional<Bytes> zlibInflated(ByteView stream, size_t limit = kLimit) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        return std::nullopt;
    }
    Bytes out(limit + 1);
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int status = inflate(&z, Z_FINISH);
    const size_t size = out.size() - z.avail_out;
    inflateEnd(&z);
    if (status != Z_STREAM_END || size > limit) {
        return std::nullopt;
    }
    out.resize(size);
    return out;
}

// What the bundle inflater makes of it, into a buffer of `given` bytes to begin with.
std::optional<Bytes> ownInflated(ByteView stream, size_t limit = kLimit, size_t given = 0) {
    Bytes out(given, 0xa5);
    const auto size = inflateZlibBundle(stream, out, limit);
    EXPECT_GE(out.size(), given);
    if (!size) {
        return std::nullopt;
    }
    EXPECT_LE(*size, out.size());
    out.resize(*size);
    return out;
}

Bytes deflated(ByteView bytes, int level = Z_DEFAULT_COMPRESSION, int strategy = Z_DEFAULT_STRATEGY,
               int windowBits = 15) {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, windowBits, 8, strategy), Z_OK);
    Bytes out(deflateBound(&z, static_cast<uLong>(bytes.size())));
    z.next_in = const_cast<Bytef*>(bytes.data());
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(out.size() - z.avail_out);
    deflateEnd(&z);
    return out;
}

// Bits as DEFLATE packs them: values from the least significant bit, Huffman codes from their first bit.
class BitWriter {
public:
    BitWriter& bits(uint32_t value, unsigned count) {
        for (unsigned n = 0; n < count; ++n) {
            bit((value >> n) & 1);
        }
        return *this;
    }
    BitWriter& code(uint32_t value, unsigned length) {
        for (unsigned n = length; n-- > 0;) {
            bit((value >> n) & 1);
        }
        return *this;
    }
    BitWriter& byteAligned() {
        m_used = 0;
        return *this;
    }
    BitWriter& raw(ByteView more) {
        byteAligned();
        m_bytes.insert(m_bytes.end(), more.begin(), more.end());
        return *this;
    }
    // The fixed code of a literal or length symbol.
    BitWriter& fixedSymbol(unsigned symbol) {
        if (symbol < 144) {
            return code(0x30 + symbol, 8);
        }
        if (symbol < 256) {
            return code(0x190 + symbol - 144, 9);
        }
        if (symbol < 280) {
            return code(symbol - 256, 7);
        }
        return code(0xc0 + symbol - 280, 8);
    }
    // A zlib stream: the header (32 KiB window, no dictionary), these blocks, the adler-32 of `content`.
    Bytes zlib(ByteView content) const {
        Bytes out = {0x78, 0x9c};
        out.insert(out.end(), m_bytes.begin(), m_bytes.end());
        const uLong sum = adler32(adler32(0, Z_NULL, 0), content.data(), static_cast<uInt>(content.size()));
        for (int shift = 24; shift >= 0; shift -= 8) {
            out.push_back(static_cast<uint8_t>(sum >> shift));
        }
        return out;
    }

private:
    void bit(uint32_t value) {
        if (m_used == 0) {
            m_bytes.push_back(0);
        }
        m_bytes.back() |= static_cast<uint8_t>(value << m_used);
        m_used = (m_used + 1) & 7;
    }
    Bytes m_bytes;
    unsigned m_used = 0;
};

Bytes text(size_t size, uint32_t seed, unsigned alphabet = 256) {
    std::mt19937 random(seed);
    Bytes out(size);
    for (auto& byte : out) {
        byte = static_cast<uint8_t>(random() % alphabet);
    }
    return out;
}

// Copies from far back, as far as zlib's compressor reaches (32 KiB less its look-ahead).
Bytes farCopies() {
    Bytes out = text(32400, 7);
    const Bytes first(out.begin(), out.begin() + 600);
    const Bytes later(out.begin() + 5000, out.begin() + 5300);
    out.insert(out.end(), first.begin(), first.end());
    out.insert(out.end(), later.begin(), later.end());
    return out;
}

// The code-length code of the hand-made dynamic blocks: lengths 0 to 12 in 4 bits (codes 0 to 12), lengths
// 13 to 15 and the repeats 16 to 18 in 5 (codes 26 to 31): a complete code.
BitWriter& codeLengthCode(BitWriter& writer) {
    writer.bits(19 - 4, 4);
    const unsigned order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    for (unsigned symbol : order) {
        writer.bits(symbol < 13 ? 4 : 5, 3);
    }
    return writer;
}
BitWriter& codeLengthSymbol(BitWriter& writer, unsigned symbol) {
    return symbol < 13 ? writer.code(symbol, 4) : writer.code(26 + symbol - 13, 5);
}

// A final dynamic block's header for literal/length lengths `literals` (257 or more) and distance lengths
// `distances`, every length sent as itself.
BitWriter& dynamicHeader(BitWriter& writer, const std::vector<uint8_t>& literals,
                         const std::vector<uint8_t>& distances) {
    writer.bits(1, 1).bits(2, 2);
    writer.bits(static_cast<uint32_t>(literals.size() - 257), 5)
        .bits(static_cast<uint32_t>(distances.size() - 1), 5);
    codeLengthCode(writer);
    for (uint8_t length : literals) {
        codeLengthSymbol(writer, length);
    }
    for (uint8_t length : distances) {
        codeLengthSymbol(writer, length);
    }
    return writer;
}

TEST(ZlibBundleTest, EveryLevelAndStrategyInflatesAsZlibDoes) {
    std::vector<Bytes> inputs = {{},
                                 {0x41},
                                 Bytes(70000, 0x00),
                                 text(1000, 1),
                                 text(5000, 2, 4),
                                 text(225, 3, 40),
                                 text(70000, 4),
                                 text(70000, 5, 16),
                                 farCopies()};
    std::mt19937 random(20261220);
    for (int n = 0; n < 24; ++n) {
        inputs.push_back(text(random() % 3000, random(), 1 + random() % 256));
    }
    const int strategies[] = {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED};
    for (const Bytes& input : inputs) {
        for (int level = 0; level <= 9; ++level) {
            for (int strategy : strategies) {
                const Bytes stream = deflated(input, level, strategy);
                const auto own = ownInflated(stream);
                ASSERT_TRUE(own) << input.size() << " bytes, level " << level << ", strategy " << strategy;
                ASSERT_EQ(*own, input)
                    << input.size() << " bytes, level " << level << ", strategy " << strategy;
            }
        }
    }
}

TEST(ZlibBundleTest, EveryBundleOfARealisticStreamInflatesAsZlibDoes) {
    KQ_SKIP_UNDER_THREAD_SANITIZER();
    const Bytes recorded = kq::bench::RealisticStream().make(size_t{4} << 20);
    kq::FrameCutter cutter;
    size_t bundles = 0;
    cutter.cut(recorded, [&](ByteView frame, const kq::FrameHead& head) {
        if (head.type != 100) {
            return;
        }
        ++bundles;
        const ByteView body = frame.subspan(kq::kFrameHeadSize);
        const auto expected = zlibInflated(body);
        ASSERT_TRUE(expected);
        EXPECT_EQ(ownInflated(body), expected);
    });
    EXPECT_GT(bundles, 400u);
}

TEST(ZlibBundleTest, HandMadeStreamsInflateAsZlibDoes) {
    const Bytes abc = {'a', 'b', 'c'};
    const Bytes full = text(65535, 9);
    const Bytes twoStored = [&] {
        Bytes out = full;
        out.push_back(0x5a);
        return out;
    }();
    struct Case {
        const char* what;
        Bytes stream;
        Bytes content;
    };
    std::vector<Case> cases;
    cases.push_back(
        {"empty stored block", BitWriter().bits(1, 1).bits(0, 2).raw(fromHex("0000ffff")).zlib({}), {}});
    cases.push_back({"empty fixed block", BitWriter().bits(1, 1).bits(1, 2).fixedSymbol(256).zlib({}), {}});
    cases.push_back({"one byte, fixed",
                     BitWriter().bits(1, 1).bits(1, 2).fixedSymbol('z').fixedSymbol(256).zlib(Bytes{'z'}),
                     Bytes{'z'}});
    {
        BitWriter writer;
        writer.bits(1, 1).bits(0, 2).raw(fromHex("ffff0000")).raw(full);
        cases.push_back({"64 KiB less one, stored", writer.zlib(full), full});
    }
    {
        BitWriter writer;
        writer.bits(0, 1).bits(0, 2).raw(fromHex("ffff0000")).raw(full);
        writer.bits(1, 1).bits(0, 2).raw(fromHex("0100feff")).raw(Bytes{0x5a});
        cases.push_back({"64 KiB in two stored blocks", writer.zlib(twoStored), twoStored});
    }
    {
        // Three literals, then length 258 (symbol 285) at distance 1 and length 258 by symbol 284 with its
        // five extra bits all set, zlib's reading of that symbol.
        BitWriter writer;
        writer.bits(1, 1).bits(1, 2).fixedSymbol('a').fixedSymbol('b').fixedSymbol('c');
        writer.fixedSymbol(285).code(0, 5);
        writer.fixedSymbol(284).bits(31, 5).code(2, 5);
        writer.fixedSymbol(256);
        Bytes content = abc;
        content.insert(content.end(), 258, 'c');
        for (int n = 0; n < 258; ++n) {
            content.push_back(content[content.size() - 3]);
        }
        cases.push_back({"longest copies, fixed", writer.zlib(content), content});
    }
    {
        // A stored 32 KiB, then a copy from its very first byte: distance 32768 (symbol 29, 13 extra bits).
        const Bytes first = text(32768, 11);
        BitWriter writer;
        writer.bits(0, 1).bits(0, 2).raw(fromHex("0080ff7f")).raw(first);
        writer.bits(1, 1).bits(1, 2).fixedSymbol(257).code(29, 5).bits(8191, 13).fixedSymbol(256);
        Bytes content = first;
        content.insert(content.end(), first.begin(), first.begin() + 3);
        cases.push_back({"farthest distance", writer.zlib(content), content});
    }
    {
        // A dynamic block with a lone one-bit distance code, which zlib accepts though incomplete.
        std::vector<uint8_t> literals(257, 0);
        literals['x'] = 1;
        literals[256] = 1;
        BitWriter writer;
        dynamicHeader(writer, literals, {1});
        writer.code(0, 1).code(0, 1).code(1, 1);  // 'x' 'x' end
        cases.push_back({"dynamic, lone distance code", writer.zlib(Bytes{'x', 'x'}), Bytes{'x', 'x'}});
    }
    {
        std::vector<uint8_t> literals(257, 0);
        literals['x'] = 1;
        literals[256] = 1;
        BitWriter writer;
        dynamicHeader(writer, literals, {0});
        writer.code(0, 1).code(1, 1);
        cases.push_back({"dynamic, no distance codes", writer.zlib(Bytes{'x'}), Bytes{'x'}});
    }
    {
        // Literal codes of 1 to 15 bits (two of 15), the longest read past the first-level table.
        std::vector<uint8_t> literals(257, 0);
        for (unsigned n = 0; n < 15; ++n) {
            literals['a' + n] = static_cast<uint8_t>(n + 1);
        }
        literals[256] = 15;
        BitWriter writer;
        dynamicHeader(writer, literals, {0});
        // Canonical codes: length n gets (2^n - 2) for n < 15; the two 15-bit codes are 0x7ffe, 0x7fff.
        Bytes content;
        for (unsigned n = 0; n < 15; ++n) {
            const unsigned length = n + 1;
            writer.code(length < 15 ? (1u << length) - 2 : 0x7ffe, length);
            content.push_back(static_cast<uint8_t>('a' + n));
        }
        writer.code(0x7fff, 15);
        cases.push_back({"dynamic, codes up to 15 bits", writer.zlib(content), content});
    }
    for (const auto& c : cases) {
        const auto expected = zlibInflated(c.stream);
        ASSERT_TRUE(expected) << c.what;
        EXPECT_EQ(*expected, c.content) << c.what;
        EXPECT_EQ(ownInflated(c.stream), expected) << c.what;
    }
}

TEST(ZlibBundleTest, RefusesWhatZlibRefuses) {
    KQ_SKIP_UNDER_THREAD_SANITIZER();
    const Bytes good = deflated(text(3000, 12, 20));
    const Bytes content = text(3000, 12, 20);
    auto changed = [&](size_t at, uint8_t value) {
        Bytes out = good;
        out[at] = value;
        return out;
    };
    auto fixedBlock = [](const std::vector<unsigned>& symbols,
                         std::vector<std::pair<uint32_t, unsigned>> tail = {}) {
        BitWriter writer;
        writer.bits(1, 1).bits(1, 2);
        for (unsigned symbol : symbols) {
            writer.fixedSymbol(symbol);
        }
        for (auto [code, length] : tail) {
            writer.code(code, length);
        }
        return writer;
    };
    std::vector<uint8_t> endOnly(257, 0);
    endOnly[256] = 1;
    endOnly['x'] = 1;
    struct Case {
        const char* what;
        Bytes stream;
        size_t limit = kLimit;
    };
    std::vector<Case> cases = {
        {"header check", changed(1, static_cast<uint8_t>(good[1] + 1))},
        {"method 7", BitWriter().bits(1, 1).bits(1, 2).fixedSymbol(256).zlib({})},
        {"window of 64 KiB", {}},
        {"block type 3", BitWriter().bits(1, 1).bits(3, 2).zlib({})},
        {"stored length against its complement",
         BitWriter().bits(1, 1).bits(0, 2).raw(fromHex("0100ffff")).raw(Bytes{1}).zlib(Bytes{1})},
        {"stored block past the end",
         BitWriter().bits(1, 1).bits(0, 2).raw(fromHex("0a00f5ff")).raw(Bytes{1}).zlib(Bytes{1})},
        {"output over the limit", good, content.size() - 1},
        {"distance before the start",
         fixedBlock({'a', 257}, {{1, 5}}).fixedSymbol(256).zlib(Bytes{'a', 'a', 'a', 'a'})},
        {"distance code 30", fixedBlock({'a', 257}, {{30, 5}}).fixedSymbol(256).zlib({})},
        {"literal/length symbol 286", fixedBlock({286}).zlib({})},
        {"bad adler-32", changed(good.size() - 1, static_cast<uint8_t>(good.back() ^ 1))},
        {"no adler-32", Bytes(good.begin(), good.end() - 4)},
        {"no block", Bytes{0x78, 0x9c}},
        {"one byte", Bytes{0x78}},
        {"nothing", Bytes{}},
    };
    auto header = [](Bytes& stream, uint8_t method, uint8_t flags) {
        stream[0] = method;
        stream[1] = static_cast<uint8_t>(flags | (31 - (method * 256 + flags) % 31) % 31);
    };
    header(cases[1].stream, 0x77, 0x80);
    cases[2].stream = good;
    header(cases[2].stream, 0x88, 0x80);
    {
        std::vector<uint8_t> literals = endOnly;
        literals['y'] = 1;  // three one-bit codes: over-subscribed
        BitWriter writer;
        dynamicHeader(writer, literals, {1});
        cases.push_back({"over-subscribed literal codes", writer.code(0, 1).zlib({})});
    }
    {
        std::vector<uint8_t> literals = endOnly;
        literals['x'] = 2;  // one code of 1 bit, one of 2: incomplete
        BitWriter writer;
        dynamicHeader(writer, literals, {1});
        cases.push_back({"incomplete literal codes", writer.code(0, 1).zlib({})});
    }
    {
        BitWriter writer;
        dynamicHeader(writer, endOnly, {2});
        cases.push_back({"incomplete distance codes", writer.code(1, 1).zlib({})});
    }
    {
        std::vector<uint8_t> literals = endOnly;
        literals[256] = 0;
        literals['y'] = 1;
        BitWriter writer;
        dynamicHeader(writer, literals, {1});
        cases.push_back({"no end-of-block code", writer.code(0, 1).zlib({})});
    }
    for (const uint8_t distance : {uint8_t{1}, uint8_t{0}}) {
        // 'x' (0), end (10), length 3 (11); then distance code 1, unused by a lone one-bit code, or any
        // distance where there are no distance codes.
        std::vector<uint8_t> literals(258, 0);
        literals['x'] = 1;
        literals[256] = 2;
        literals[257] = 2;
        BitWriter writer;
        dynamicHeader(writer, literals, {distance});
        writer.code(0, 1).code(3, 2).code(1, 1);
        cases.push_back({distance ? "the unused distance code" : "a copy without distance codes",
                         writer.zlib(Bytes{'x', 'x', 'x', 'x'})});
    }
    {
        // A repeat of the previous length (16) before any length, then zeros past the end of the lengths.
        BitWriter first;
        first.bits(1, 1).bits(2, 2).bits(0, 5).bits(0, 5);
        codeLengthSymbol(codeLengthCode(first), 16).bits(0, 2);
        cases.push_back({"repeat before any length", first.zlib({})});
        BitWriter beyond;
        beyond.bits(1, 1).bits(2, 2).bits(0, 5).bits(0, 5);
        codeLengthCode(beyond);
        for (int n = 0; n < 2; ++n) {
            codeLengthSymbol(beyond, 18).bits(127, 7);  // 138 zeros, twice: 276 of 258
        }
        cases.push_back({"repeat past the lengths", beyond.zlib({})});
    }
    {
        BitWriter writer;
        writer.bits(1, 1).bits(2, 2).bits(0, 5).bits(0, 5).bits(19 - 4, 4);
        for (unsigned n = 0; n < 19; ++n) {
            writer.bits(n == 3 ? 2 : 0, 3);  // one 2-bit code: incomplete
        }
        cases.push_back({"incomplete code-length codes", writer.zlib({})});
    }
    {
        BitWriter writer;
        writer.bits(1, 1).bits(2, 2).bits(30, 5).bits(0, 5).bits(0, 4);
        cases.push_back({"287 literal/length codes", writer.zlib({})});
    }
    for (size_t size = 0; size < good.size(); ++size) {
        cases.push_back({"truncated", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size))});
    }
    for (const auto& c : cases) {
        EXPECT_FALSE(zlibInflated(c.stream, c.limit)) << c.what << " " << c.stream.size();
        EXPECT_FALSE(ownInflated(c.stream, c.limit)) << c.what << " " << c.stream.size();
    }
    EXPECT_FALSE(ownInflated(good, 0));
    EXPECT_TRUE(ownInflated(good, content.size()));
}

// libdeflate reads a lone one-bit code's unused bit as the code's one symbol, where zlib refuses it; the
// checksum still has to hold.
TEST(ZlibBundleTest, ALoneCodesUnusedBitIsReadAsItsSymbol) {
    std::vector<uint8_t> literals(257, 0);
    literals[256] = 1;  // end alone, one bit
    BitWriter writer;
    dynamicHeader(writer, literals, {1});
    writer.code(1, 1);
    const Bytes stream = writer.zlib({});
    EXPECT_FALSE(zlibInflated(stream));
    EXPECT_EQ(ownInflated(stream), Bytes{});
    Bytes wrongSum = stream;
    wrongSum.back() ^= 1;
    EXPECT_FALSE(ownInflated(wrongSum));
}

TEST(ZlibBundleTest, BytesAfterTheChecksumAreLeftAlone) {
    const Bytes content = text(500, 13, 30);
    Bytes stream = deflated(content);
    stream.push_back(0xee);
    EXPECT_EQ(zlibInflated(stream), content);
    EXPECT_EQ(ownInflated(stream), content);
}

TEST(ZlibBundleTest, ASmallerWindowOrADictionaryIsJudgedAsZlibJudgesIt) {
    const Bytes content = text(2000, 14, 10);
    const Bytes smallWindow = deflated(content, 9, Z_DEFAULT_STRATEGY, 9);
    EXPECT_EQ(ownInflated(smallWindow), content);

    // A 256-byte window and a copy from 300 bytes back, beyond it: zlib's verdict, in one call or in many.
    const Bytes first = text(300, 16, 50);
    BitWriter writer;
    writer.bits(1, 1).bits(1, 2);
    for (const uint8_t byte : first) {
        writer.fixedSymbol(byte);
    }
    // Length 3 (symbol 257), distance 257 to 384 (code 16, 7 extra bits): 300.
    writer.fixedSymbol(257).code(16, 5).bits(300 - 257, 7).fixedSymbol(256);
    Bytes farBack = first;
    farBack.insert(farBack.end(), first.begin(), first.begin() + 3);
    Bytes beyondWindow = writer.zlib(farBack);
    beyondWindow[0] = 0x08;
    beyondWindow[1] = static_cast<uint8_t>((31 - (0x08 * 256) % 31) % 31);
    EXPECT_EQ(ownInflated(beyondWindow), zlibInflated(beyondWindow));
    EXPECT_EQ(ownInflated(beyondWindow, farBack.size()), zlibInflated(beyondWindow, farBack.size()));

    Bytes withDictionary = deflated(Bytes{1, 2, 3});
    const uint8_t flags = (withDictionary[1] & 0xc0) | 0x20;
    withDictionary[1] = static_cast<uint8_t>(flags | (31 - (withDictionary[0] * 256 + flags) % 31) % 31);
    EXPECT_FALSE(zlibInflated(withDictionary));
    EXPECT_FALSE(ownInflated(withDictionary));

    // The parser inflates a small window's bundle as any other.
    const Bytes inner = kq::peers::FrameBuilder(11009).bytes(text(2000, 15, 10)).build();
    const kq::KQProtocolParser parser;
    EXPECT_EQ(parser.unCompressPkgWithData(
                  kq::peers::FrameBuilder::frame(100, deflated(inner, 9, Z_DEFAULT_STRATEGY, 9))),
              inner);
}

// The output's room is guessed from the compressed size and doubled when short; whatever the guess, the
// buffer given and the limit, a stream inflates whole exactly when its output fits the limit.
TEST(ZlibBundleTest, OutputsFarLargerThanTheirStreamInflateUpToTheLimit) {
    struct Case {
        size_t size;
        size_t limit;
        size_t given;
    };
    std::vector<Case> cases;
    for (const size_t size : {size_t{1}, size_t{16} << 10, (size_t{16} << 10) + 1, size_t{300000}}) {
        for (const size_t limit : {size - 1, size, size + 1, kLimit}) {
            for (const size_t given : {size_t{0}, size_t{100}, size + 5000}) {
                cases.push_back({size, limit, given});
            }
        }
    }
    for (const auto& c : cases) {
        const Bytes content = Bytes(c.size, 0x30);  // 300000 bytes deflate to about 300
        const auto own = ownInflated(deflated(content), c.limit, c.given);
        const std::string what =
            std::to_string(c.size) + " in " + std::to_string(c.limit) + " from " + std::to_string(c.given);
        if (c.size <= c.limit && c.limit > 0) {
            EXPECT_EQ(own, content) << what;
        } else {
            EXPECT_FALSE(own) << what;
        }
    }
}

// A stream inflating far past the limit takes no more room than the limit, whichever inflater reads it (a
// 1 KiB window sends it to zlib) and whatever buffer it is given: a vector left to grow by itself would take
// up to twice what it holds.
TEST(ZlibBundleTest, StreamsInflatingPastTheLimitTakeNoRoomPastIt) {
    const auto withHeader = [](Bytes stream, uint8_t method, uint8_t flags) {
        stream[0] = method;
        stream[1] = flags;
        return stream;
    };
    for (const uint64_t mebibytes : {uint64_t{8}, uint64_t{512}}) {
        const Bytes zeros = kq::test::deflatedZeros({}, mebibytes, true).stream;
        for (const Bytes& stream : {zeros, withHeader(zeros, 0x28, 0x15)}) {
            for (const size_t given : {size_t{0}, size_t{100}, kLimit / 2 + 1}) {
                SCOPED_TRACE(std::to_string(mebibytes) + " MiB, header " + std::to_string(stream[0]) + ", " +
                             std::to_string(given) + " given");
                Bytes out(given);
                EXPECT_FALSE(inflateZlibBundle(stream, out, kLimit));
                EXPECT_LE(out.capacity(), kLimit);
                if (mebibytes == 8) {
                    // The stream itself is sound: with room for it, it inflates whole.
                    EXPECT_EQ(inflateZlibBundle(stream, out, 8 * kLimit), 8 * kLimit);
                }
            }
        }
    }
}

TEST(ZlibBundleTest, CorruptedStreamsAreJudgedAsZlibJudgesThem) {
    KQ_SKIP_UNDER_THREAD_SANITIZER();
    std::mt19937 random(94);
    std::vector<Bytes> seeds;
    const int strategies[] = {Z_DEFAULT_STRATEGY, Z_FIXED, Z_HUFFMAN_ONLY, Z_RLE};
    for (int n = 0; n < 16; ++n) {
        seeds.push_back(deflated(text(50 + random() % 800, random(), 2 + random() % 60),
                                 static_cast<int>(random() % 10), strategies[n % 4]));
    }
    size_t accepted = 0;
    for (int round = 0; round < 20000; ++round) {
        Bytes stream = seeds[random() % seeds.size()];
        const unsigned changes = 1 + random() % 4;
        for (unsigned n = 0; n < changes; ++n) {
            const size_t at = 2 + random() % (stream.size() - 2);
            switch (random() % 4) {
            case 0:
                stream[at] ^= static_cast<uint8_t>(1u << (random() % 8));
                break;
            case 1:
                stream[at] = static_cast<uint8_t>(random());
                break;
            case 2:
                stream.resize(at);
                break;
            default:
                stream.insert(stream.begin() + static_cast<std::ptrdiff_t>(at),
                              static_cast<uint8_t>(random()));
                break;
            }
            if (stream.size() < 3) {
                break;
            }
        }
        // A small limit too, so that outputs over it come up.
        const size_t limit = round % 3 == 0 ? 300 : 65536;
        const auto expected = zlibInflated(stream, limit);
        ASSERT_EQ(ownInflated(stream, limit), expected) << "round " << round;
        accepted += expected ? 1 : 0;
    }
    // The checksum catches nearly every change; a few survive (a change in the bytes after it, or none).
    EXPECT_LT(accepted, 2000u);
}

}  // namespace kq::zlib_bundle_test
