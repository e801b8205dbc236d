#include "marketdata/transport/ZlibBundle.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <limits>

namespace kq {
namespace {

// The first guess at a bundle's inflated size, as a multiple of its compressed size within these bounds;
// a guess too small is doubled and the stream inflated again.
constexpr size_t kGuessRatio = 8;
constexpr size_t kGuessMin = size_t{16} << 10;
constexpr size_t kGuessMax = size_t{16} << 20;

// zlib's grant of room to the streams it inflates: twice the compressed size at a time, within these.
constexpr size_t kZlibStep = 4096;
constexpr size_t kZlibMaxStep = size_t{1} << 24;

// Grows `out` to `size` bytes without its capacity passing `limit`: a vector that grows by itself may take
// twice what it holds, and what it holds here is bounded by the limit, not by a doubling of it.
void growWithin(Bytes& out, size_t size, size_t limit) {
    if (out.capacity() < size) {
        out.reserve(std::min(limit, std::max(size, out.capacity() * 2)));
    }
    out.resize(size);
}

// One decompressor per receive thread: its tables take several kilobytes, more than a small bundle.
libdeflate_decompressor* threadDecompressor() {
    struct Owner {
        libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
        ~Owner() { libdeflate_free_decompressor(decompressor); }
    };
    thread_local Owner owner;
    return owner.decompressor;
}

// A preset dictionary or a window under 32 KiB, read from a header whose check has held.
bool leftToZlib(ByteView stream) {
    const unsigned method = stream[0];
    const unsigned flags = stream[1];
    const bool headerHolds = (method << 8 | flags) % 31 == 0 && (method & 15) == Z_DEFLATED;
    return headerHolds && ((flags & 0x20) != 0 || (method >> 4) < 7);
}

std::optional<size_t> inflateWithZlib(ByteView stream, Bytes& out, size_t limit) {
    // One inflate state per receive thread, reset for each bundle: setting one up costs more than
    // inflating a small bundle.
    struct Inflater {
        z_stream stream{};
        bool ready = inflateInit(&stream) == Z_OK;
        ~Inflater() {
            if (ready) {
                inflateEnd(&stream);
            }
        }
    };
    thread_local Inflater inflater;
    if (!inflater.ready || inflateReset(&inflater.stream) != Z_OK) {
        return std::nullopt;
    }
    z_stream& z = inflater.stream;
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    size_t used = 0;
    int status = Z_OK;
    while (status == Z_OK) {
        if (used >= limit) {
            break;
        }
        if (out.size() == used) {
            const size_t step = std::clamp(stream.size() * 2, kZlibStep, kZlibMaxStep);
            growWithin(out, used + std::min(step, limit - used), limit);
        }
        const size_t room = std::min(out.size(), limit) - used;
        z.next_out = out.data() + used;
        z.avail_out = static_cast<uInt>(std::min<size_t>(room, std::numeric_limits<uInt>::max()));
        const uInt offered = z.avail_out;
        // Z_FINISH: a stream that ends within the room given is inflated without keeping the 32 KiB window
        // up to date, which a stream read in one go never needs; one that does not fit goes on as before.
        status = inflate(&z, Z_FINISH);
        used += offered - z.avail_out;
        if (status == Z_BUF_ERROR && z.avail_in == 0) {
            break;  // the stream stops short of its end
        }
        if (status == Z_BUF_ERROR) {
            status = Z_OK;
        }
    }
    if (status != Z_STREAM_END) {
        return std::nullopt;
    }
    return used;
}

}  // namespace

std::optional<size_t> inflateZlibBundle(ByteView stream, Bytes& out, size_t limit) {
    if (stream.size() < 2 || limit == 0 || stream.size() > std::numeric_limits<uInt>::max()) {
        return std::nullopt;
    }
    if (leftToZlib(stream)) {
        return inflateWithZlib(stream, out, limit);
    }
    libdeflate_decompressor* decompressor = threadDecompressor();
    if (!decompressor) {
        return std::nullopt;
    }
    const size_t guess = std::clamp(stream.size() * kGuessRatio, kGuessMin, kGuessMax);
    size_t room = std::min(limit, std::max(out.size(), guess));
    for (;;) {
        if (out.size() < room) {
            growWithin(out, room, limit);
        }
        size_t consumed = 0;
        size_t inflated = 0;
        // With `consumed` asked for, bytes after the checksum are not an error.
        const libdeflate_result result = libdeflate_zlib_decompress_ex(
            decompressor, stream.data(), stream.size(), out.data(), room, &consumed, &inflated);
        if (result == LIBDEFLATE_SUCCESS) {
            return inflated;
        }
        if (result != LIBDEFLATE_INSUFFICIENT_SPACE || room == limit) {
            return std::nullopt;
        }
        room = room > limit / 2 ? limit : room * 2;
    }
}

}  // namespace kq
