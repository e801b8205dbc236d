#include "marketdata/transport/FrameCutter.h"
#include "marketdata/transport/KQProtocolParser.h"
#include "marketdata/transport/MarketDataFrame.h"
#include "marketdata/transport/VEZBaseResponse.h"
#include "platform/ByteWriter.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <random>

namespace {

constexpr size_t kStreamBytes = 4 << 20;

kq::Bytes frame(int16_t type, size_t bodySize, std::mt19937& random) {
    kq::ByteWriter body(bodySize);
    for (size_t i = 0; i < bodySize; ++i) {
        // Prices and volumes repeat a lot within one push; keep the bytes as compressible as theirs.
        body.writeUInt8(static_cast<uint8_t>(random() % 16));
    }
    return kq::MarketDataFrame::make(type, body.data());
}

kq::Bytes bundle(const kq::Bytes& inner) {
    uLongf size = compressBound(static_cast<uLong>(inner.size()));
    kq::Bytes packed(size);
    compress(packed.data(), &size, inner.data(), static_cast<uLong>(inner.size()));
    packed.resize(size);
    return kq::MarketDataFrame::make(100, packed);
}

// A recording of a busy quote session, the same on every run: order-book and tick pushes, ten-level
// depth, keep-alive answers, snapshots packed in zlib bundles and a few frames without a reply class.
kq::Bytes recordedStream() {
    std::mt19937 random(20240601);
    kq::Bytes stream;
    while (stream.size() < kStreamBytes) {
        kq::Bytes next;
        switch (random() % 20) {
        case 0:
            next = bundle(frame(11037, 1500 + random() % 1000, random));
            break;
        case 1:
            next = frame(13004, 40 + random() % 40, random);
            break;
        case 2:
            next = kq::MarketDataFrame::pingFrame();
            break;
        case 3:
        case 4:
        case 5:
            next = frame(11041, 240, random);
            break;
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
            next = frame(11040, 30 + random() % 60, random);
            break;
        default:
            next = frame(11009, 60, random);
            break;
        }
        stream.insert(stream.end(), next.begin(), next.end());
    }
    return stream;
}

const kq::Bytes& stream() {
    static const kq::Bytes recorded = recordedStream();
    return recorded;
}

// Feeds the recording in reads of `chunk` bytes, as the socket hands them over, and cuts every frame;
// with `parser`, parses each one as the receive queues do.
size_t cutStream(size_t chunk, kq::KQProtocolParser* parser, size_t& replies) {
    kq::FrameCutter cutter;
    kq::Bytes frame;
    kq::Bytes raw;
    size_t frames = 0;
    const kq::ByteView all(stream());
    for (size_t offset = 0; offset < all.size(); offset += chunk) {
        cutter.append(all.subspan(offset, std::min(chunk, all.size() - offset)));
        while (cutter.next(frame) == kq::FrameCutter::Result::Frame) {
            ++frames;
            if (parser) {
                raw.clear();
                if (parser->parseData(frame, &raw) || !raw.empty()) {
                    ++replies;
                }
            }
        }
    }
    return frames;
}

void run(benchmark::State& state, bool parse) {
    const size_t chunk = static_cast<size_t>(state.range(0));
    kq::KQProtocolParser parser;
    size_t frames = 0;
    size_t replies = 0;
    for (auto _ : state) {
        frames += cutStream(chunk, parse ? &parser : nullptr, replies);
    }
    benchmark::DoNotOptimize(replies);
    state.SetItemsProcessed(static_cast<int64_t>(frames));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream().size()));
}

void BM_CutFrames(benchmark::State& state) {
    run(state, false);
}

void BM_CutAndParseFrames(benchmark::State& state) {
    run(state, true);
}

}  // namespace

BENCHMARK(BM_CutFrames)->ArgName("read")->Arg(1460)->Arg(64 << 10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutAndParseFrames)->ArgName("read")->Arg(1460)->Arg(64 << 10)->Unit(benchmark::kMillisecond);
