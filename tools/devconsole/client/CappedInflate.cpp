#include "devconsole/client/CappedInflate.h"

#include <zlib.h>

#include <algorithm>

namespace kq::devconsole {

std::optional<Bytes> cappedInflate(ByteView compressed, size_t cap) {
    if (compressed.empty()) return std::nullopt;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    // One byte past the cap tells a stream that ends at the cap from one that goes on.
    const size_t limit = cap + 1;
    Bytes out(std::min<size_t>(limit, std::max<size_t>(4096, compressed.size() * 4)));
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    int status = Z_OK;
    size_t produced = 0;
    while (status == Z_OK) {
        if (produced == out.size()) {
            if (out.size() >= limit) break;
            out.resize(std::min(limit, out.size() * 2));
        }
        stream.next_out = out.data() + produced;
        stream.avail_out = static_cast<uInt>(out.size() - produced);
        status = inflate(&stream, Z_NO_FLUSH);
        produced = out.size() - stream.avail_out;
        if (status == Z_BUF_ERROR && stream.avail_in == 0) break;
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END || produced == 0 || produced > cap) return std::nullopt;
    out.resize(produced);
    return out;
}

}  // namespace kq::devconsole
