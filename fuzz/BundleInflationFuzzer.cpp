// The bundle inflater against zlib, on the same bytes: the bundle as the parser inflates it (libdeflate,
// or zlib for a preset dictionary or a small window), and the DEFLATE stream inside it raw, where no
// checksum stands between a mutation and the decoders' verdicts. Wherever zlib inflates, libdeflate must
// inflate the same bytes within the same limit; wherever zlib refuses, libdeflate must refuse too, but for
// the few malformed code descriptions it reads leniently, named below by zlib's reason.
//
// The first byte picks the output limit and the size of the buffer the output goes into; the rest is the
// bundle's body.

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "marketdata/transport/ZlibBundle.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string_view>

using namespace kq;

namespace {

constexpr std::array<size_t, 8> kLimits = {0, 1, 255, 300, 4096, 16384, 65535, size_t{1} << 20};
constexpr std::array<size_t, 4> kBufferSizes = {0, 100, 16 << 10, 70000};

// zlib's reasons for refusals libdeflate does not share: a repeat of code lengths past their end, more
// than 286 literal/length or 30 distance codes, and a symbol no code stands for (literal/length 286 and
// 287, distance 30 and 31, a lone one-bit code's other bit, a read of an empty distance code), which
// libdeflate decodes as if valid.
bool libdeflateReadsLeniently(std::string_view reason) {
    return reason == "invalid bit length repeat" || reason == "too many length or distance symbols" ||
           reason == "invalid literal/length code" || reason == "invalid distance code";
}

struct Verdict {
    std::optional<Bytes> bytes;
    std::string_view reason;  // zlib's, for a refusal
    size_t read = 0;          // how far zlib got, in and out
    size_t written = 0;
};

// The libraries are not instrumented, so the fuzzer cannot see how far a mutation gets into a stream. These
// counters show it: one for each of zlib's reasons by how many bytes it read and wrote (in powers of two),
// and by libdeflate's verdict, so that an input that fails later, or otherwise, is kept as new.
__attribute__((used, section("__libfuzzer_extra_counters"))) uint8_t gOutcomes[2 * 16 * 16 * 16 * 2];

unsigned powerOfTwo(size_t n) {
    unsigned bits = 0;
    while (n > 0 && bits < 15) {
        n >>= 1;
        ++bits;
    }
    return bits;
}

void count(const Verdict& zlib, bool raw, bool libdeflateInflates) {
    const size_t reason = std::hash<std::string_view>()(zlib.reason) % 16;
    const size_t at = (((raw ? 1u : 0u) * 16 + reason) * 16 + powerOfTwo(zlib.read)) * 16 * 2 +
                      powerOfTwo(zlib.written) * 2 + (libdeflateInflates ? 1u : 0u);
    if (gOutcomes[at] < 255) {
        ++gOutcomes[at];
    }
}

// zlib inflating `stream` in one call into room one byte beyond `limit`, so that a longer output shows.
Verdict zlibInflated(ByteView stream, size_t limit, bool raw) {
    z_stream z{};
    if (inflateInit2(&z, raw ? -15 : 15) != Z_OK) {
        return {std::nullopt, "no state"};
    }
    // Kept between inputs: filling a megabyte for each would cost more than inflating it.
    static Bytes out;
    out.resize(std::max(out.size(), limit + 1));
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(limit + 1);
    const int status = inflate(&z, Z_FINISH);
    const size_t size = limit + 1 - z.avail_out;
    Verdict verdict;
    verdict.reason = z.msg ? z.msg : "";
    verdict.read = z.total_in;
    verdict.written = z.total_out;
    inflateEnd(&z);
    if (status == Z_STREAM_END && size <= limit && limit > 0) {
        verdict.bytes = Bytes(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(size));
    }
    return verdict;
}

std::optional<Bytes> libdeflateRaw(ByteView stream, size_t limit) {
    static libdeflate_decompressor* const decompressor = libdeflate_alloc_decompressor();
    KQ_FUZZ_CHECK(decompressor != nullptr);
    static Bytes out;
    out.resize(std::max(out.size(), limit));
    size_t consumed = 0;
    size_t size = 0;
    if (limit == 0 || libdeflate_deflate_decompress_ex(decompressor, stream.data(), stream.size(), out.data(),
                                                       limit, &consumed, &size) != LIBDEFLATE_SUCCESS) {
        return std::nullopt;
    }
    return Bytes(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(size));
}

void checkAgainstZlib(const std::optional<Bytes>& ours, const Verdict& zlib) {
    if (zlib.bytes) {
        KQ_FUZZ_CHECK(ours.has_value());
        KQ_FUZZ_CHECK(*ours == *zlib.bytes);
    } else if (ours) {
        if (!libdeflateReadsLeniently(zlib.reason)) {
            std::fprintf(stderr, "zlib refuses (%.*s), libdeflate inflates %zu bytes\n",
                         static_cast<int>(zlib.reason.size()), zlib.reason.data(), ours->size());
        }
        KQ_FUZZ_CHECK(libdeflateReadsLeniently(zlib.reason));
    }
}

}  // namespace

KQ_FUZZ_TEST_ONE_INPUT(BundleInflation) {
    if (size == 0) {
        return 0;
    }
    const size_t limit = kLimits[data[0] % kLimits.size()];
    const ByteView stream(data + 1, size - 1);

    Bytes out(kBufferSizes[(data[0] / kLimits.size()) % kBufferSizes.size()], 0xa5);
    const size_t given = out.size();
    std::optional<Bytes> ours;
    if (const auto inflated = inflateZlibBundle(stream, out, limit)) {
        KQ_FUZZ_CHECK(*inflated <= limit && *inflated <= out.size());
        ours = Bytes(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(*inflated));
    }
    KQ_FUZZ_CHECK(out.size() >= given);
    const Verdict wrapped = zlibInflated(stream, limit, false);
    count(wrapped, false, ours.has_value());
    checkAgainstZlib(ours, wrapped);

    if (stream.size() > 2) {
        const ByteView deflated = stream.subspan(2);
        const auto libdeflate = libdeflateRaw(deflated, limit);
        const Verdict raw = zlibInflated(deflated, limit, true);
        count(raw, true, libdeflate.has_value());
        checkAgainstZlib(libdeflate, raw);
    }
    return 0;
}
